/*
 * Keeps a render texture's size, created flag and CPU pixels, and leaves pooling and the choice of
 * active texture to the render system. GetTemporary and SetActive need that system and go through
 * Get, while ReleaseTemporary and GetActive use Find, so without one they do nothing or return
 * null.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Object("RenderTexture"), width_(width), height_(height), depth_(depth), format_(format) {
    if (width <= 0 || height <= 0) throw ArgumentError("A render texture needs a positive size.", "width");
}

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
    return ObjectStore::Create<RenderTexture>(width, height, depth, format);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    return RenderSystem::Get().GetTemporary(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (RenderSystem* rs = RenderSystem::Find()) rs->ReleaseTemporary(texture);
}

RenderTexture* RenderTexture::GetActive() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetActiveRenderTexture() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    RenderSystem::Get().SetActiveRenderTexture(texture);
}

void RenderTexture::SetSize(int width, int height) {
    // FillCpu marks the texture as created too, so a filled texture has to go through Release
    // before it can be resized.
    if (created_) throw InvalidOperationError("Setting the size of a render texture that is already created.");
    if (width <= 0 || height <= 0) throw ArgumentError("A render texture needs a positive size.", "width");
    width_ = width;
    height_ = height;
    cpuPixels_.clear();
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    cpuPixels_.clear();
    // The contents are gone, which counts as a change; the counter is never reset, so a version
    // remembered from before stays out of date.
    ++version_;
}

void RenderTexture::FillCpu(Color32 color) {
    // An 8 × 4 texture gets 32 equal pixels; widening before the multiplication keeps large sizes
    // from overflowing int.
    cpuPixels_.assign(size_t(width_) * size_t(height_), color);
    created_ = true;
    ++version_;
}

}  // namespace engine
