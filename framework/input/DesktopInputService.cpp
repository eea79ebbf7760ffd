/*
 * Answers steering, jump and flip queries from the engine's current input on each call; the active
 * flag gates steering and jumping but not the flip.
 */
#include "framework/input/DesktopInputService.h"

#include <cmath>

#include "engine/input/Input.h"

namespace game {

void DesktopInputService::Initialize() {
    onInitialized.Invoke();
}

engine::Vector2 DesktopInputService::InputVector() const {
    if (!_active) return {0, 0};
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const float m = std::sqrt(h * h + v * v);
    // Axes (0.3, 0.4) have length 0.5 and give (0.6, 0.8).
    if (m > 0.00001f) return {h / m, v / m};
    return {0, 0};
}

bool DesktopInputService::JumpButton() const {
    return _active && engine::Input::GetButton("Jump");
}

bool DesktopInputService::FlipButton() const {
    return engine::Input::GetKey(engine::KeyCode::LeftShift);
}

}  // namespace game
