#pragma once
// The keyboard controls of desktop devices. The controls themselves are not wired yet: input reads as released.
#include "framework/input/IInputService.h"
#include "framework/startup/IGameService.h"

namespace game {

class DesktopInputService : public IInputService, public IGameService {
public:
    /// Input on.
    DesktopInputService() = default;
    /// Reports ready.
    void Initialize() override;
    /// Zero: no control is read yet.
    engine::Vector2 InputVector() const override { return {0, 0}; }
    /// False: no control is read yet.
    bool JumpButton() const override { return false; }
    /// False: no control is read yet.
    bool FlipButton() const override { return false; }
    /// Stores the on/off state.
    void SetActive(bool active) override { _active = active; }

private:
    bool _active = true;
};

}  // namespace game
