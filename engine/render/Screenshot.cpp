/*
 * Encodes pixels as PNG, writes them to files and copies read-back pixels into textures.
 * CaptureToFile chains Capture, EncodePNG and WriteFile; a failed encoding is an empty vector,
 * which WriteFile refuses, so one check covers both steps. EncodePNG takes the top row first, as
 * Capture delivers it, while textures store the bottom row first, so EncodeToPNG flips the rows
 * before encoding.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool Screenshot::Capture(int& width, int& height, std::vector<Color32>& pixels) {
    return RenderSystem::Get().CaptureFrame(width, height, pixels);
}

bool Screenshot::CaptureToFile(const std::filesystem::path& path) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (!Capture(w, h, pixels)) {
        Debug::LogWarning("Screenshot: nothing is drawn without a window, so " + path.string() + " was not written.");
        return false;
    }
    if (!WriteFile(path, EncodePNG(w, h, pixels))) {
        Debug::LogWarning("Screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

bool Screenshot::ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY) {
    // Rounding instead of truncating means a width that float arithmetic left at 3.9999 still
    // reads 4 columns.
    const int w = int(std::lround(source.width)), h = int(std::lround(source.height));
    std::vector<Color32> read;
    RenderSystem& rs = RenderSystem::Get();
    if (!rs.ReadPixels(rs.GetActiveRenderTexture(), int(std::lround(source.x)), int(std::lround(source.y)), w, h, read))
        return false;
    // Works on a full copy, so pixels outside the rectangle keep their values when the whole array
    // is set back.
    std::vector<Color32> all = destination.RawPixels();
    const int dw = destination.GetWidth(), dh = destination.GetHeight();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            int x = destX + col, y = destY + row;
            // Clips each pixel: with destX 4 and a width of 8, a destination 8 wide takes source
            // columns 0 to 3 and skips the rest. Negative positions must be skipped before the
            // size_t casts below, where they would wrap.
            if (x < 0 || y < 0 || x >= dw || y >= dh) continue;
            all[size_t(y) * size_t(dw) + size_t(x)] = read[size_t(row) * size_t(w) + size_t(col)];
        }
    destination.SetPixels32(all);
    return true;
}

std::vector<uint8_t> Screenshot::EncodePNG(int width, int height, std::span<const Color32> pixels) {
    std::vector<uint8_t> out;
    // The encoder would read past the end of a span that is too short; surplus pixels are simply
    // ignored.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return out;
    // The callback receives out through the context pointer, since a lambda that captured it could
    // not convert to a plain function pointer. Four channels and a stride of width * 4 rely on
    // Color32 being four packed bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            const auto* p = static_cast<const uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::vector<uint8_t> Screenshot::EncodeToPNG(const Texture2D& texture) {
    const int w = texture.GetWidth(), h = texture.GetHeight();
    const auto& pixels = texture.RawPixels();
    if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * size_t(h)) return {};
    std::vector<Color32> topDown(pixels.size());
    // With 4 rows, row 0 at the bottom becomes row 3, the last in the file.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + ptrdiff_t(y) * w, w, topDown.begin() + ptrdiff_t(h - 1 - y) * w);
    return EncodePNG(w, h, topDown);
}

bool Screenshot::WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    // A folder error lands in ec instead of being thrown; if the folder is still missing, opening
    // the file fails and gives the false result.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace engine
