#pragma once
// The part of the render system that talks to a GPU, or pretends to: the OpenGL backend when a window exists,
// the headless one otherwise (it keeps no pictures and draws nothing).
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class Camera;
class RenderSystem;
class RenderTexture;

/// Counts of the last frame drawn (all cameras and overlay passes).
struct RenderStats {
    int drawCalls = 0;         ///< GPU draw calls
    int batches = 0;           ///< instanced mesh batches among them
    int visibleRenderers = 0;  ///< renderers drawn by some camera
    int culledRenderers = 0;   ///< renderers left out by a camera's frustum
    int triangles = 0;         ///< triangles sent
    int cameras = 0;           ///< camera passes drawn
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// True for the backend that draws nothing.
    virtual bool IsHeadless() const = 0;
    /// Draws the frame to the screen: every enabled camera by depth, their full-screen passes, then the overlay
    /// passes. Does not present it.
    virtual void DrawFrame(RenderSystem& system) = 0;
    /// Draws one camera into its target now.
    virtual void DrawCamera(RenderSystem& system, Camera& camera) = 0;
    /// Reads a rectangle of pixels of a render texture, or of the drawn frame for null, bottom row first.
    /// False when there is nothing to read.
    virtual bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                            std::vector<Color32>& out) = 0;
    /// Shows the drawn frame on the screen.
    virtual void Present() {}
    /// Counts of the last frame.
    virtual const RenderStats& GetStats() const = 0;
};

/// Keeps the state and draws nothing; a camera drawing into a render texture fills its CPU copy with the clear
/// colour.
class HeadlessRenderBackend : public RenderBackend {
public:
    bool IsHeadless() const override { return true; }
    void DrawFrame(RenderSystem&) override { stats_ = {}; }
    void DrawCamera(RenderSystem& system, Camera& camera) override;
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<Color32>& out) override;
    const RenderStats& GetStats() const override { return stats_; }

private:
    RenderStats stats_;
};

}  // namespace engine
