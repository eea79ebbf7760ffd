#pragma once
// An on-screen button that reports whether it is held: true when a press begins on it, false when that press
// ends (wherever the finger is) or the button goes away. Scenes wire onHoldChanged to MobileInputComponent's
// SetJump or SetFlip. The object needs a raycast-target graphic to be pressed.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class HoldButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(HoldButton)
public:
    /// Raised with true when the button is pressed and with false when it is let go.
    engine::SceneEvent<bool> onHoldChanged;
    /// Whether a press holds the button now.
    bool IsHeld() const { return _held; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    /// A button hidden while held is let go, so the control never sticks.
    void OnDisable() override;

private:
    void SetHeld(bool held);

    bool _held = false;
    int _pointerId = 0;  // the press that holds it
};

}  // namespace game
