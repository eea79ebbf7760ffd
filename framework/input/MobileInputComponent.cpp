/*
 * Passes each control's value on to the MobileInput singleton, which is looked up anew on every
 * call. When Instance() gives null, as after the app quits, the value is dropped.
 */
#include "framework/input/MobileInputComponent.h"

#include "framework/input/MobileInput.h"

namespace game {

FW_REGISTER_COMPONENT(MobileInputComponent, FW_METHOD(SetInputVector), FW_METHOD(SetJump), FW_METHOD(SetFlip))

void MobileInputComponent::SetInputVector(engine::Vector2 vector) {
    if (MobileInput* input = MobileInput::Instance()) input->SetInputVector(vector);
}

void MobileInputComponent::SetJump(bool jump) {
    if (MobileInput* input = MobileInput::Instance()) input->SetJumpButton(jump);
}

void MobileInputComponent::SetFlip(bool flip) {
    if (MobileInput* input = MobileInput::Instance()) input->SetFlipButton(flip);
}

}  // namespace game
