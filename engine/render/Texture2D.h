#pragma once
// A 2D texture's CPU side: RGBA8 pixels, sampling settings, and a version that grows whenever the pixels change,
// so the renderer uploads a texture again only when its (ObjectId, version) pair is new.
//
// Pixel (0, 0) is the bottom-left corner and rows run upwards, as in the original engine; LoadImage turns the
// top-down rows of image files around.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

/// How a texture is filtered when sampled.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

/// What sampling does past the edges.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

FW_ENUM_NAMES(FilterMode, Point, Bilinear, Trilinear)
FW_ENUM_NAMES(TextureWrapMode, Repeat, Clamp, Mirror, MirrorOnce)

class Texture2D : public Object {
public:
    /// An empty 0 × 0 texture.
    Texture2D() = default;
    /// A texture of the given size, every pixel transparent black.
    Texture2D(int width, int height);

    ///@name Size
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    /// Resizes to width × height, clearing every pixel to transparent black.
    void Reinitialize(int width, int height);

    ///@name Settings
    /// Whether scripts may read the pixels (GetPixel and friends throw when not).
    bool IsReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    ///@name Reading pixels (readable textures only; InvalidOperationError otherwise)
    /// The pixel at (x, y); coordinates outside the texture wrap or clamp as the wrap mode says.
    Color GetPixel(int x, int y) const;
    /// Bilinear sample at normalised (u, v), wrapping as the wrap mode says.
    Color GetPixelBilinear(float u, float v) const;
    /// The pixels of the block at (x, y) of size w × h, row by row from its bottom row; the block must lie inside.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    /// Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
    /// Every pixel as bytes, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const;

    ///@name Writing pixels (always allowed; each change grows the version)
    void SetPixel(int x, int y, Color color);
    /// Replaces every pixel; the list must hold width × height pixels.
    void SetPixels32(std::span<const Color32> pixels);
    /// Marks the pixels changed (the renderer picks them up by the version).
    void Apply() { ++version_; }
    /// Decodes a PNG, JPEG, TGA or BMP image and takes its size and pixels; false (texture unchanged) when the
    /// bytes are not an image.
    bool LoadImage(std::span<const uint8_t> bytes);

    ///@name For the renderer
    /// Grows whenever the pixels or the size change.
    uint64_t GetVersion() const { return version_; }
    /// The pixels without the readable check (uploading is not reading).
    const std::vector<Color32>& RawPixels() const { return pixels_; }

private:
    void RequireReadable() const;
    int WrapX(int x) const;
    int WrapY(int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    bool readable_ = true;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t version_ = 1;
};

}  // namespace engine
