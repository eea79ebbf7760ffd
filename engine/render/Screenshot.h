#pragma once
// Pictures of what is drawn: the whole frame to a PNG file (`--screenshot`, developer tools), pixel reads of a
// render texture into a Texture2D, and PNG encoding.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

class Screenshot {
public:
    ///@name The frame
    /// Draws the current frame again (without showing it) and writes it as a PNG. False, with a warning logged,
    /// when headless or when the file cannot be written.
    static bool CaptureToFile(const std::filesystem::path& path);
    /// The current frame, top row first; false headless.
    static bool Capture(int& width, int& height, std::vector<Color32>& pixels);

    ///@name Pixel reads
    /// Copies `source` (pixels, from the bottom left) of the active render texture, or of the frame when none is
    /// active, into `destination` at (destX, destY), clipped to it. False when there is nothing to read.
    static bool ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY);

    ///@name PNG
    /// PNG bytes of pixels given top row first.
    static std::vector<uint8_t> EncodePNG(int width, int height, std::span<const Color32> topDownPixels);
    /// PNG bytes of a texture (its rows run upwards; the file's run downwards).
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    /// Writes bytes to a file, making its folder; false when it cannot.
    static bool WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

}  // namespace engine
