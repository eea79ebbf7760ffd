#pragma once
// The touch controls of phones: reads what the on-screen joystick and buttons left in MobileInput, unchanged.
// Switching off also zeroes the stored joystick vector, so a joystick held across the switch reads zero until it
// moves again.
#include "framework/input/IInputService.h"
#include "framework/startup/IGameService.h"

namespace game {

class MobileInputService : public IInputService, public IGameService {
public:
    /// Input on.
    MobileInputService() = default;
    /// Reports ready.
    void Initialize() override;
    /// The joystick's vector as it reported it; zero while input is off.
    engine::Vector2 InputVector() const override;
    /// Input on and the jump control held.
    bool JumpButton() const override;
    /// The flip control held.
    bool FlipButton() const override;
    /// Stores the on/off state; switching off zeroes the joystick vector (the buttons keep their state).
    void SetActive(bool active) override;

private:
    bool _active = true;
};

}  // namespace game
