/*
 * Mirrors a ResultValidity's flag in two images. Start subscribes and draws once, each later event
 * redraws through Refresh, and OnDestroy unsubscribes. ShowMessage reads the flag again at the
 * press instead of relying on what was drawn.
 */
#include "modes/race/ResultValidityView.h"

#include "engine/assets/Localization.h"

namespace game {

FW_REGISTER_COMPONENT(ResultValidityView, FW_FIELD(_validImage), FW_FIELD(_invalidImage), FW_FIELD(_messageController),
                      FW_FIELD(_resultValidity), FW_FIELD(_validColor), FW_FIELD(_invalidColor), FW_METHOD(ShowMessage))

void ResultValidityView::Start() {
    if (ResultValidity* validity = _resultValidity.Get())
        validity->onValidityChanged.Add(this, &ResultValidityView::Refresh);
    // The event reports later changes alone, so the state at the start has to be drawn here.
    Refresh();
}

void ResultValidityView::OnDestroy() {
    if (ResultValidity* validity = _resultValidity.Get())
        validity->onValidityChanged.Remove(this, &ResultValidityView::Refresh);
}

void ResultValidityView::Refresh() {
    const ResultValidity* validity = _resultValidity.Get();
    // Without a linked ResultValidity the result is shown as valid, and ShowMessage makes the same
    // choice.
    const bool invalid = validity && validity->ResultIsInvalid();
    if (engine::GameObject* image = _validImage.Get()) image->SetActive(!invalid);
    if (engine::GameObject* image = _invalidImage.Get()) image->SetActive(invalid);
}

void ResultValidityView::ShowMessage() {
    MessageController* messages = _messageController.Get();
    if (!messages) return;
    const ResultValidity* validity = _resultValidity.Get();
    if (validity && validity->ResultIsInvalid())
        messages->ShowMessage(engine::Localization::Get(INVALID_TEXT_KEY), _invalidColor);
    else
        messages->ShowMessage(engine::Localization::Get(VALID_TEXT_KEY), _validColor);
}

}  // namespace game
