/*
 * Polls for its key each frame and sends the linked control a submit event, so the control reacts
 * through its own OnSubmit handler.
 */
#include "framework/input/PCButton.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace game {

FW_REGISTER_COMPONENT(PCButton, FW_FIELD(_keyCode), FW_FIELD(_button))

void PCButton::Start() {
    GetGameObject()->SetActive(false);
}

void PCButton::Update() {
    if (!engine::Input::GetKeyDown(_keyCode)) return;
    engine::Selectable* button = _button.Get();
    // With no control linked, the key press is ignored.
    if (!button) return;
    engine::BaseEventData data(engine::EventSystem::current());
    engine::ExecuteEvents::Execute(button->GetGameObject(), data, &engine::ISubmitHandler::OnSubmit);
}

}  // namespace game
