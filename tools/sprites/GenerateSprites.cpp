// Writes the game's small UI sprites as PNG. For now that is the coin texts show inline (<sprite name=coin>):
// a gold disc with a darker rim, a raised inner ring and a soft highlight, antialiased at the edges.
//
// Run by hand from the repository root when the look should change; the output is committed:
//   g++ -std=c++20 -O2 tools/sprites/GenerateSprites.cpp -o /tmp/generate-sprites
//   /tmp/generate-sprites content/resources/UI
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Coverage of a disc edge at distance `d` from the centre, one pixel wide.
double Inside(double d, double radius) {
    return std::clamp(radius - d + 0.5, 0.0, 1.0);
}

bool WriteCoin(const std::filesystem::path& file) {
    constexpr int kSize = 64;
    const Rgb rim{0.78, 0.52, 0.05}, face{1.0, 0.80, 0.16}, ring{0.93, 0.66, 0.08}, shine{1.0, 0.96, 0.70};
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    const double c = (kSize - 1) / 2.0, outer = kSize / 2.0 - 1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
            Rgb colour = rim;
            colour = Mix(colour, face, Inside(d, outer * 0.86));
            // A thin ring inside the face reads as an embossed edge.
            const double ringBand = Inside(d, outer * 0.70) - Inside(d, outer * 0.62);
            colour = Mix(colour, ring, std::clamp(ringBand, 0.0, 1.0));
            // Light from the top left.
            const double hx = dx + outer * 0.35, hy = dy + outer * 0.35;
            const double highlight = std::exp(-(hx * hx + hy * hy) / (2 * (outer * 0.28) * (outer * 0.28)));
            colour = Mix(colour, shine, 0.55 * highlight * Inside(d, outer * 0.86));
            uint8_t* p = &pixels[(y * kSize + x) * 4];
            p[0] = uint8_t(std::lround(colour.r * 255));
            p[1] = uint8_t(std::lround(colour.g * 255));
            p[2] = uint8_t(std::lround(colour.b * 255));
            p[3] = uint8_t(std::lround(Inside(d, outer) * 255));
        }
    return stbi_write_png(file.string().c_str(), kSize, kSize, 4, pixels.data(), kSize * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    if (!WriteCoin(dir / "coin.png")) {
        std::fprintf(stderr, "cannot write %s\n", (dir / "coin.png").string().c_str());
        return 1;
    }
    return 0;
}
