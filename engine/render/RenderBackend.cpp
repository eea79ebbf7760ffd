/*
 * Gives cameras and pixel reads a result without a GPU by working on the CPU copy of a render
 * texture: DrawCamera fills or marks that copy, and ReadPixels later takes a rectangle out of it.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void HeadlessRenderBackend::DrawCamera(RenderSystem&, Camera& camera) {
    RenderTexture* target = camera.GetTargetTexture();
    if (!target) return;
    // Both clearing modes fill with the background colour, as no sky is drawn here. Other modes
    // keep an existing picture, and an empty one becomes transparent black.
    CameraClearFlags flags = camera.GetClearFlags();
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox)
        target->FillCpu(Color32(camera.GetBackgroundColor()));
    else if (target->GetCpuPixels().empty())
        target->FillCpu(Color32(0, 0, 0, 0));
    else
        target->MarkDrawn();
}

bool HeadlessRenderBackend::ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                                       std::vector<Color32>& out) {
    if (!source || source->GetCpuPixels().empty() || width <= 0 || height <= 0) return false;
    const auto& pixels = source->GetCpuPixels();
    // Pixels outside the source keep this transparent black: with x = -1, column 0 stays clear and
    // column 1 reads source column 0.
    out.assign(size_t(width) * size_t(height), Color32(0, 0, 0, 0));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            int sx = x + col, sy = y + row;
            if (sx < 0 || sy < 0 || sx >= source->GetWidth() || sy >= source->GetHeight()) continue;
            out[size_t(row) * size_t(width) + size_t(col)] =
                pixels[size_t(sy) * size_t(source->GetWidth()) + size_t(sx)];
        }
    return true;
}

}  // namespace engine
