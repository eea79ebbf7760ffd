/*
 * Answers input queries from MobileInput at the moment of the call, keeping only the on/off state
 * itself.
 */
#include "framework/input/MobileInputService.h"

#include "framework/input/MobileInput.h"

namespace game {

// MobileInput::Instance() is null once the app quits; input then reads as released.

void MobileInputService::Initialize() {
    onInitialized.Invoke();
}

engine::Vector2 MobileInputService::InputVector() const {
    if (!_active) return {0, 0};
    const MobileInput* input = MobileInput::Instance();
    return input ? input->InputVector() : engine::Vector2{0, 0};
}

bool MobileInputService::JumpButton() const {
    // While input is off the singleton is not even looked up; null stands for both off and quit.
    const MobileInput* input = _active ? MobileInput::Instance() : nullptr;
    return input && input->IsJumpButton();
}

bool MobileInputService::FlipButton() const {
    const MobileInput* input = MobileInput::Instance();
    return input && input->IsFlipButton();
}

void MobileInputService::SetActive(bool active) {
    _active = active;
    if (active) return;
    // The on/off state is stored first, so it changes even when there is no MobileInput to reset.
    if (MobileInput* input = MobileInput::Instance()) input->SetInputVector({0, 0});
}

}  // namespace game
