#pragma once
// The phone build's on-screen controls, built in code: a joystick at the bottom left and the jump and flip hold
// buttons at the bottom right, on a screen-space canvas laid out at 1920 × 1080. They keep MobileInput current
// through a MobileInputComponent on the root (the joystick's vector, the buttons' held states), which is what the
// touch input service reads. On this machine the mouse presses them like a finger.
namespace engine {
class GameObject;
}

namespace game {

class MobileControls {
public:
    MobileControls() = delete;

    /// Sorting order of the controls' canvas: above the game's own UI, below the popups and the no-internet overlay.
    static constexpr int SORTING_ORDER = 100;

    /// Makes `root` the controls: the canvas, its scaler and raycaster, an event system when the app has none yet,
    /// and the "Joystick", "Jump" and "Flip" children wired to a MobileInputComponent on `root`.
    static void Build(engine::GameObject& root);
};

}  // namespace game
