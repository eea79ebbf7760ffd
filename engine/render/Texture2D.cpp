/*
 * Keeps a texture's pixels in one row-by-row array, bottom row first, and reads, writes and
 * decodes into it. The sampling methods bring coordinates into range through Wrap, while block
 * reads throw and single writes do nothing when they fall outside. Methods that read for callers
 * first pass RequireReadable; writing does not. Each successful change of the pixels raises the
 * version, which is how the renderer notices it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Errors.h"

// stb_image is third-party C; keep its warnings out of our build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Maps a coordinate to 0..size - 1. The 0 returned for an empty size is no valid index, so callers
// check for an empty pixel array first.
int Wrap(int value, int size, TextureWrapMode mode) {
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Repeat: {
            // The remainder keeps the sign of value in C++: -1 % 4 is -1, which becomes 3.
            int m = value % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            // One period is the row followed by its mirror image. With size 4, 5 lies in the
            // mirrored half and gives 7 - 5 = 2; -3 becomes 5 first and also gives 2.
            int period = 2 * size;
            int m = value % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once about the left edge, then clamps: with size 4, -3 gives 2, while -9
            // gives 8 and is held at 3.
            int m = value < 0 ? -value - 1 : value;
            return std::clamp(m, 0, size - 1);
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(value, 0, size - 1);
}

}  // namespace

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) throw ArgumentError("A texture's size cannot be negative.", "width");
    width_ = width;
    height_ = height;
    // The sides are widened before multiplying, so the product is not computed in int. Assigning
    // also clears pixels left from the former size.
    pixels_.assign(size_t(width) * size_t(height), Color32(0, 0, 0, 0));
    ++version_;
}

void Texture2D::RequireReadable() const {
    if (!readable_)
        throw InvalidOperationError("Texture '" + GetName() +
                                    "' is not readable: mark it readable in its import settings to read its pixels.");
}

int Texture2D::WrapX(int x) const {
    return Wrap(x, width_, wrapMode_);
}
int Texture2D::WrapY(int y) const {
    return Wrap(y, height_, wrapMode_);
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    if (pixels_.empty()) return Color(0, 0, 0, 0);
    return Color(pixels_[size_t(WrapY(y)) * size_t(width_) + size_t(WrapX(x))]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    RequireReadable();
    if (pixels_.empty()) return Color(0, 0, 0, 0);
    // Texel centres sit at half-pixel offsets.
    float fx = u * float(width_) - 0.5f, fy = v * float(height_) - 0.5f;
    // Floor, not a plain cast, which would round towards zero: at fx = -0.5 the left texel must be
    // -1 with weight 0.5, not 0 with weight -0.5.
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    // Neighbours past an edge go through the wrap mode too, so with Repeat the last column blends
    // into the first.
    auto at = [&](int x, int y) { return Color(pixels_[size_t(WrapY(y)) * size_t(width_) + size_t(WrapX(x))]); };
    Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    RequireReadable();
    // Nothing wraps here, so the loops below can index the array directly. A block with a zero
    // side is allowed and gives an empty list.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw ArgumentError("The block of pixels lies outside the texture '" + GetName() + "'.", "x");
    std::vector<Color> out;
    out.reserve(size_t(blockWidth) * size_t(blockHeight));
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col)
            out.push_back(Color(pixels_[size_t(row) * size_t(width_) + size_t(col)]));
    return out;
}

const std::vector<Color32>& Texture2D::GetPixels32() const {
    RequireReadable();
    // This is the live array, not a copy: later writes to the texture show through the reference.
    return pixels_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // A write outside is dropped and leaves the version alone, so it causes no new upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = Color32(color);
    ++version_;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // Checked before copying, so a list of the wrong length changes neither pixels nor version.
    if (pixels.size() != pixels_.size())
        throw ArgumentError("SetPixels32 needs width × height pixels for texture '" + GetName() + "'.", "pixels");
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    ++version_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    // The decoder takes the length as an int, so longer input is turned away before the cast.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the four-byte steps below rely on.
    // The smart pointer frees the decoder's buffer on every way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4), &stbi_image_free);
    // No member has been touched up to here, so a failed decode leaves the texture as it was.
    if (!data || w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    pixels_.resize(size_t(w) * size_t(h));
    // Files store the top row first; ours starts at the bottom.
    for (int row = 0; row < h; ++row) {
        // With two rows, row 0 reads source row 1 and row 1 reads source row 0.
        const stbi_uc* src = data.get() + size_t(h - 1 - row) * size_t(w) * 4;
        Color32* dst = pixels_.data() + size_t(row) * size_t(w);
        for (int col = 0; col < w; ++col)
            dst[col] = Color32(src[col * 4], src[col * 4 + 1], src[col * 4 + 2], src[col * 4 + 3]);
    }
    ++version_;
    return true;
}

}  // namespace engine
