#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace engine {

Button::~Button() = default;

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    if (!IsActive() || !IsInteractable()) return;
    // A submit has no release: show the pressed look for one fade.
    HoldPressedUntil(Time::unscaledTime() + GetColors().fadeDuration);
}

}  // namespace engine
