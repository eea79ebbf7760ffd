// Writes the game's small sprites as PNG, drawn in code so every run writes the same pixels:
// - resources/UI/coin.png, the coin texts show inline (<sprite name=coin>): a gold disc with a darker rim, a raised
//   inner ring and a soft highlight, antialiased at the edges;
// - sprites/Star.png, a five-pointed star with a soft edge (the checkpoint sparkle), antialiased by supersampling;
// - sprites/Circle.png, the ground circle of a checkpoint: a white ring around a faint disc, tinted by its renderer;
// - sprites/HeartFull.png and sprites/HeartEmpty.png, the life icons: a red heart, and its grey outline;
// - sprites/Vignette.png, the hit flash: white, clear in the middle and thickening toward the edges;
// - resources/Bonuses/Spring.png, Ghost.png and Rocket.png, the bonus icons: a white coil on green, a white ghost on
//   violet and a white rocket on orange, each on a round badge with a light rim;
// - sprites/VideoAd.png, the price icon of skins paid with rewarded ads: a white play triangle on a rounded screen.
//
// Run by hand from the repository root when the look should change; the output is committed:
//   g++ -std=c++20 -O2 tools/sprites/GenerateSprites.cpp -o /tmp/generate-sprites
//   /tmp/generate-sprites content
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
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

bool WriteCircle(const std::filesystem::path& file, int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    const double c = (size - 1) / 2.0, outer = size / 2.0 - 1, inner = outer * 0.82;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            const double ring = Inside(d, outer) - Inside(d, inner);
            const double alpha = std::clamp(ring + 0.35 * Inside(d, inner), 0.0, 1.0);
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha * 255));
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

// True when (x, y) in [-1, 1]² (y up) lies inside a heart of the given scale.
bool InHeart(double x, double y, double scale) {
    x /= scale;
    y = y / scale + 0.1;
    const double a = x * x + y * y - 0.55;
    return a * a * a - x * x * y * y * y * 0.9 <= 0;
}

// A filled red heart, or (`filled` false) a grey heart outline on a faint fill.
bool WriteHeart(const std::filesystem::path& file, int size, bool filled) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int outer = 0, inner = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = ((px + (sx + 0.5) / kSamples) / size) * 2 - 1;
                    const double y = 1 - ((py + (sy + 0.5) / kSamples) / size) * 2;
                    outer += InHeart(x, y, 1.0) ? 1 : 0;
                    inner += InHeart(x, y, 0.8) ? 1 : 0;
                }
            const double o = double(outer) / (kSamples * kSamples), i = double(inner) / (kSamples * kSamples);
            uint8_t* p = &rgba[(size_t(py) * size + px) * 4];
            if (filled) {
                // A darker rim around a bright face.
                const Rgb colour = Mix(Rgb{0.62, 0.05, 0.10}, Rgb{0.95, 0.16, 0.22}, i);
                p[0] = uint8_t(std::lround(colour.r * 255));
                p[1] = uint8_t(std::lround(colour.g * 255));
                p[2] = uint8_t(std::lround(colour.b * 255));
                p[3] = uint8_t(std::lround(o * 255));
            } else {
                p[0] = p[1] = p[2] = 90;
                p[3] = uint8_t(std::lround(std::clamp(o - i + 0.3 * i, 0.0, 1.0) * 255));
            }
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

bool WriteVignette(const std::filesystem::path& file, int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre, 1 at the middle of each edge, so the corners are the darkest.
            const double d = std::hypot((x - c) / c, (y - c) / c);
            const double t = std::clamp((d - 0.45) / 0.9, 0.0, 1.0);
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(t * t * (3 - 2 * t) * 255));
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

// A white figure on a round badge of `badge`; `figure` says whether a point (x, y in -1..1, y down) is in it.
template <class Figure>
bool WriteBadge(const std::filesystem::path& file, int size, Rgb badge, Figure figure) {
    constexpr int kSamples = 4;
    const Rgb rim{1.0, 1.0, 1.0}, white{1.0, 1.0, 1.0};
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double disc = 0, face = 0, shape = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double u = (x + (sx + 0.5) / kSamples) / size * 2 - 1;
                    const double v = (y + (sy + 0.5) / kSamples) / size * 2 - 1;
                    const double d = std::hypot(u, v);
                    disc += d <= 0.98 ? 1 : 0;
                    face += d <= 0.88 ? 1 : 0;
                    shape += d <= 0.88 && figure(u / 0.8, v / 0.8) ? 1 : 0;
                }
            constexpr double n = kSamples * kSamples;
            Rgb colour = Mix(rim, badge, face / std::max(disc, 1.0));
            colour = Mix(colour, white, shape / std::max(disc, 1.0));
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(std::lround(colour.r * 255));
            p[1] = uint8_t(std::lround(colour.g * 255));
            p[2] = uint8_t(std::lround(colour.b * 255));
            p[3] = uint8_t(std::lround(disc / n * 255));
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

// A coil seen from the side: a zigzag stroke between two flat end plates.
bool InSpring(double x, double y) {
    if (std::abs(x) <= 0.6 && std::abs(std::abs(y) - 0.72) <= 0.07) return true;
    if (std::abs(y) > 0.66) return false;
    const double phase = (y + 0.66) / 1.32 * 4.0;  // four turns
    const double along = 0.55 * (1 - 4 * std::abs(phase - std::floor(phase) - 0.5)) * -1;
    return std::abs(x - along) <= 0.12;
}

// A ghost: a round head over a body with a wavy hem, and two eyes cut out.
bool InGhost(double x, double y) {
    const bool eye = std::hypot(x + 0.22, y + 0.12) < 0.11 || std::hypot(x - 0.22, y + 0.12) < 0.11;
    if (eye) return false;
    if (std::hypot(x, y + 0.1) <= 0.55) return true;
    const double hem = 0.7 - 0.1 * std::cos((x + 0.55) / 1.1 * 2 * kPi * 3);
    return std::abs(x) <= 0.55 && y >= -0.1 && y <= hem;
}

// A rocket pointing up and to the right: a rounded body, two fins and a window.
bool InRocket(double x, double y) {
    const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    const double u = x * c - y * s, v = x * s + y * c;  // v runs along the body, nose at negative v
    if (std::hypot(u, v + 0.15) < 0.1) return false;
    const bool body = (u / 0.24) * (u / 0.24) + (v / 0.72) * (v / 0.72) <= 1;
    const bool fins = v >= 0.25 && v <= 0.7 && std::abs(u) <= 0.24 + (v - 0.25) * 0.9;
    return body || fins;
}

bool WriteVideoAd(const std::filesystem::path& file, int size) {
    constexpr int kSamples = 4;
    const Rgb screen{0.20, 0.45, 0.95}, play{1, 1, 1};
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    const double half = size / 2.0, radius = size * 0.18, inset = size * 0.06;
    auto inScreen = [&](double x, double y) {
        const double qx = std::abs(x - half) - (half - inset - radius),
                     qy = std::abs(y - half) - (half - inset - radius) * 0.78;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) <= radius;
    };
    // The triangle points right, its centroid at the middle.
    auto inPlay = [&](double x, double y) {
        const double u = (x - half) / size, v = (y - half) / size;
        return u >= -0.13 && u - 0.26 <= -std::abs(v) * 1.5 + 0.0;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double cover = 0, white = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    if (!inScreen(px, py)) continue;
                    cover += 1;
                    if (inPlay(px, py)) white += 1;
                }
            const Rgb colour = cover > 0 ? Mix(screen, play, white / cover) : screen;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(std::lround(colour.r * 255));
            p[1] = uint8_t(std::lround(colour.g * 255));
            p[2] = uint8_t(std::lround(colour.b * 255));
            p[3] = uint8_t(std::lround(cover / (kSamples * kSamples) * 255));
        }
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path content = argv[1];
    std::filesystem::create_directories(content / "resources/UI");
    std::filesystem::create_directories(content / "sprites");
    std::filesystem::create_directories(content / "resources/Bonuses");
    const std::filesystem::path coin = content / "resources/UI/coin.png", star = content / "sprites/Star.png";
    const std::filesystem::path circle = content / "sprites/Circle.png", heartFull = content / "sprites/HeartFull.png",
                                heartEmpty = content / "sprites/HeartEmpty.png",
                                vignette = content / "sprites/Vignette.png", videoAd = content / "sprites/VideoAd.png";
    const std::filesystem::path spring = content / "resources/Bonuses/Spring.png",
                                ghost = content / "resources/Bonuses/Ghost.png",
                                rocket = content / "resources/Bonuses/Rocket.png";
    for (const auto& [file, ok] :
         {std::pair{coin, WriteCoin(coin)}, std::pair{star, WriteStar(star, 128)},
          std::pair{circle, WriteCircle(circle, 256)}, std::pair{heartFull, WriteHeart(heartFull, 96, true)},
          std::pair{heartEmpty, WriteHeart(heartEmpty, 96, false)}, std::pair{vignette, WriteVignette(vignette, 256)},
          std::pair{spring, WriteBadge(spring, 128, Rgb{0.26, 0.70, 0.30}, InSpring)},
          std::pair{ghost, WriteBadge(ghost, 128, Rgb{0.49, 0.34, 0.76}, InGhost)},
          std::pair{rocket, WriteBadge(rocket, 128, Rgb{0.96, 0.45, 0.12}, InRocket)},
          std::pair{videoAd, WriteVideoAd(videoAd, 96)}})
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    return 0;
}
