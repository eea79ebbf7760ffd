#pragma once
// A texture cameras draw into (and that materials can sample), with an optional depth buffer.
//
// Headless there is no GPU image: a camera drawing into the texture fills its CPU copy with the camera's clear
// colour, so read-back code (screenshots of a camera) still has something to read.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default };

class RenderTexture : public Object {
public:
    /// A texture of `width` × `height` pixels with a depth buffer of `depth` bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    ///@name Creation
    /// A new texture owned by the engine until destroyed.
    static RenderTexture* Create(int width, int height, int depth = 24,
                                 RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// A texture from the render system's pool (reused after ReleaseTemporary).
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// Gives a texture from GetTemporary back to the pool.
    static void ReleaseTemporary(RenderTexture* texture);

    ///@name The active texture (what pixel reads read; null: the screen)
    static RenderTexture* GetActive();
    static void SetActive(RenderTexture* texture);

    ///@name Size and format
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetDepth() const { return depth_; }
    RenderTextureFormat GetFormat() const { return format_; }
    /// Changes the size (only while not created).
    void SetSize(int width, int height);

    ///@name GPU image (made on first use; these calls only make it explicit)
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    ///@name Headless copy
    /// Fills the CPU copy (headless drawing).
    void FillCpu(Color32 color);
    /// Pixels of the CPU copy, bottom row first; empty until something was drawn headless.
    const std::vector<Color32>& GetCpuPixels() const { return cpuPixels_; }

    /// Grows each time something is drawn into the texture.
    uint64_t GetVersion() const { return version_; }
    void MarkDrawn() { ++version_; }

private:
    int width_;
    int height_;
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    uint64_t version_ = 0;
    std::vector<Color32> cpuPixels_;
};

}  // namespace engine
