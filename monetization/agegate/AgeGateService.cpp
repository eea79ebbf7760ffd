/*
 * Decides in Start, before anything is shown, whether the age question is needed, and has an event
 * system in the scene before it instantiates the template. AgeGatePopup then takes over the answer
 * and its own closing.
 */
#include "monetization/agegate/AgeGateService.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "monetization/agegate/AgeGatePopup.h"

namespace game {

// Scenes that ask the age place it with the popup's template.
FW_REGISTER_COMPONENT(AgeGateService, FW_FIELD(requireAgeGate), FW_FIELD(popupPrefab))

void AgeGateService::Start() {
    // HasSelection tests just for the key's presence, so any stored value ends the question.
    if (!requireAgeGate || AgeGatePopup::HasSelection()) return;
    if (!engine::GameObject::FindObjectOfType<engine::EventSystem>())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    const engine::GameObject* prefab = popupPrefab.Get();
    if (!prefab) {
        engine::Debug::LogError("AgeGateService: popupPrefab is not set; the age gate cannot be shown");
        return;
    }
    engine::GameObject::Instantiate(*prefab);
}

}  // namespace game
