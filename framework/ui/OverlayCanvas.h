#pragma once
// The screen-space canvas of the game's code-built overlays, laid out at the 1920 × 1080 reference resolution.
namespace engine {
class GameObject;
}

namespace game {

class OverlayCanvas {
public:
    OverlayCanvas() = delete;

    /// Makes `root` an overlay canvas drawn at `sortingOrder`: the canvas, its scaler and a raycaster.
    static void Build(engine::GameObject& root, int sortingOrder);
};

}  // namespace game
