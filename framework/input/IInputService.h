#pragma once
// The player's controls: a movement request and the jump and flip buttons, switched on and off as a whole. The
// start-up registers one implementation under this interface: the keyboard one when the web platform reports a
// desktop device, the touch one otherwise. Every implementation is also an IGameService.
#include "engine/math/Vector2.h"

namespace game {

class IInputService {
public:
    virtual ~IInputService() = default;

    /// Movement request: x to the right, y forward; zero while input is off.
    virtual engine::Vector2 InputVector() const = 0;
    /// True while the jump control is held and input is on.
    virtual bool JumpButton() const = 0;
    /// True while the flip control is held (not gated by the on/off state).
    virtual bool FlipButton() const = 0;
    /// Switches input on or off.
    virtual void SetActive(bool active) = 0;
};

}  // namespace game
