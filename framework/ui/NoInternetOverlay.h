#pragma once
// The standard no-internet overlay, built in code: a screen-space canvas above every other one, a dimming panel
// that takes every pointer, and a title and a hint from the translation table ("no_internet_title",
// "no_internet_hint"). Laid out at the 1920 × 1080 reference resolution.
namespace engine {
class GameObject;
}

namespace game {

class NoInternetOverlay {
public:
    NoInternetOverlay() = delete;

    /// Sorting order of the overlay's canvas: above the game's windows and offers.
    static constexpr int SORTING_ORDER = 1000;

    /// Makes `root` the overlay: adds the canvas, its scaler and raycaster, and the panel and texts as children.
    static void Build(engine::GameObject& root);
};

}  // namespace game
