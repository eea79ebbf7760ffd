#pragma once
// What a draw hook gets: the view being drawn and a quad batch to draw into.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class QuadBatch;
class RenderSystem;

/// One camera's view of the world, as the renderers building geometry per view need it.
struct RenderView {
    Matrix4x4 view;                  ///< world to view space (looking down -Z)
    Matrix4x4 projection;            ///< view to clip space
    Matrix4x4 viewProjection;        ///< projection × view
    Vector3 position;                ///< camera position in world space
    Vector3 forward;                 ///< camera axes in world space
    Vector3 right;                   ///< camera right axis in world space
    Vector3 up;                      ///< camera up axis in world space
    bool orthographic = false;       ///< an orthographic camera
    int pixelWidth = 0;              ///< size of the area drawn into
    int pixelHeight = 0;             ///< height of that area
    const Camera* camera = nullptr;  ///< null for the screen overlay
};

/// Handed to overlay passes (UI), which draw after every camera, on the screen.
struct RenderContext {
    RenderSystem& system;  ///< the render system drawing
    /// Starts in screen pixels: (0, 0) bottom left, (width, height) top right; no depth test.
    QuadBatch& quads;
    int width = 0;   ///< screen size in pixels
    int height = 0;  ///< screen height in pixels
};

}  // namespace engine
