#pragma once
// The keyboard controls of desktop devices: the input axes "Horizontal" and "Vertical" steer, the button "Jump"
// jumps and left Shift flips. Any steering, however slight, asks for full speed in its direction.
#include "framework/input/IInputService.h"
#include "framework/startup/IGameService.h"

namespace game {

class DesktopInputService : public IInputService, public IGameService {
public:
    /// Input on.
    DesktopInputService() = default;
    /// Reports ready.
    void Initialize() override;
    /// The axes' direction with length 1, or zero when they rest (length 0.00001 or less) or input is off.
    engine::Vector2 InputVector() const override;
    /// Input on and "Jump" held.
    bool JumpButton() const override;
    /// Left Shift held.
    bool FlipButton() const override;
    /// Stores the on/off state.
    void SetActive(bool active) override { _active = active; }

private:
    bool _active = true;
};

}  // namespace game
