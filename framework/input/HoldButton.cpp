/*
 * Turns pointer events into one held state owned by the press that began it, and reports each
 * change through onHoldChanged.
 */
#include "framework/input/HoldButton.h"

namespace game {

FW_REGISTER_COMPONENT(HoldButton, FW_FIELD(onHoldChanged))

void HoldButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (_held) return;  // a second finger on a held button changes nothing
    _pointerId = eventData.pointerId;
    SetHeld(true);
}

void HoldButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (_held && eventData.pointerId == _pointerId) SetHeld(false);
}

void HoldButton::OnDisable() {
    if (_held) SetHeld(false);
}

void HoldButton::SetHeld(bool held) {
    // Stored before the event, so a listener that calls IsHeld() sees the new state.
    _held = held;
    onHoldChanged.Invoke(held);
}

}  // namespace game
