#pragma once
// The screen-space canvas of the overlays built in code (the game's and the stand-ins'), laid out at the 1920 × 1080
// reference resolution.
namespace engine {

class GameObject;

class OverlayCanvas {
public:
    OverlayCanvas() = delete;

    /// Makes `root` an overlay canvas drawn at `sortingOrder`: the canvas, its scaler and a raycaster.
    static void Build(GameObject& root, int sortingOrder);
};

}  // namespace engine
