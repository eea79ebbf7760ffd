#pragma once
// Shows the age question (the popupPrefab template, an AgeGatePopup) on its first frame, once per installation:
// only when requireAgeGate is set and no group has been chosen yet. A scene without a UI event system gets one
// ("EventSystem"), so the popup's buttons can be pressed.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class GameObject;
}

namespace game {

class AgeGateService : public engine::Component {
    ENGINE_COMPONENT(AgeGateService)

protected:
    void Start() override;

private:
    bool requireAgeGate = false;
    engine::Ref<engine::GameObject> popupPrefab;
};

}  // namespace game
