#pragma once
// What the on-screen controls report, kept for the touch input service: the joystick's vector and whether the
// jump and flip controls are held. A Singleton in a persistent object, made on first use.
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "framework/startup/Singleton.h"

namespace game {

class MobileInput : public Singleton<MobileInput> {
    ENGINE_COMPONENT(MobileInput)
public:
    /// The joystick's last reported vector; zero at start.
    engine::Vector2 InputVector() const { return _inputVector; }
    /// Whether the jump control is held.
    bool IsJumpButton() const { return _isJumpButton; }
    /// Whether the flip control is held.
    bool IsFlipButton() const { return _isFlipButton; }

    /// Stores the joystick's vector.
    void SetInputVector(engine::Vector2 vector) { _inputVector = vector; }
    /// Stores whether the jump control is held.
    void SetJumpButton(bool down) { _isJumpButton = down; }
    /// Stores whether the flip control is held.
    void SetFlipButton(bool down) { _isFlipButton = down; }

private:
    engine::Vector2 _inputVector{0, 0};
    bool _isJumpButton = false;
    bool _isFlipButton = false;
};

}  // namespace game
