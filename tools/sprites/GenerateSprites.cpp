// Writes the world sprites the showcase and effects use, drawn in code: a five-pointed star with a soft edge (the
// checkpoint sparkle). Antialiased by supersampling, so every run writes the same pixels.
//
// Run by hand from the repository root when the sprites should change; the output is committed:
//   g++ -std=c++20 -O2 tools/sprites/GenerateSprites.cpp -o /tmp/generate-sprites
//   /tmp/generate-sprites content/sprites
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// True when (x, y) in [-1, 1]² lies inside a star with `points` points and the given radii.
bool InStar(double x, double y, int points, double outer, double inner) {
    const double r = std::hypot(x, y);
    if (r > outer) return false;
    double a = std::atan2(x, y);  // 0 at the top
    const double sector = 2 * kPi / points;
    a = std::fmod(a + 2 * kPi, sector) / sector;  // 0..1 across one point
    const double t = std::fabs(a - 0.5) * 2;      // 1 at a tip, 0 between tips
    const double edge = inner + (outer - inner) * t;
    return r <= edge;
}

bool WriteStar(const std::filesystem::path& file, int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = ((px + (sx + 0.5) / kSamples) / size) * 2 - 1;
                    const double y = 1 - ((py + (sy + 0.5) / kSamples) / size) * 2;
                    inside += InStar(x, y, 5, 0.95, 0.42) ? 1 : 0;
                }
            uint8_t* p = &rgba[(size_t(py) * size + px) * 4];
            p[0] = 255;
            p[1] = 214;
            p[2] = 64;
            p[3] = uint8_t(255 * inside / (kSamples * kSamples));
        }
    return stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate-sprites OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    if (!WriteStar(out / "Star.png", 128)) {
        std::fprintf(stderr, "cannot write %s\n", (out / "Star.png").c_str());
        return 1;
    }
    return 0;
}
