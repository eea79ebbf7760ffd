#pragma once
// Turns its own enabling and disabling (its object shown or hidden, the component switched) into scene events.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"

namespace game {

class OnEnableOnDisableTrigger : public engine::Component {
    ENGINE_COMPONENT(OnEnableOnDisableTrigger)

public:
    engine::SceneEvent<> onEnable;
    engine::SceneEvent<> onDisable;

    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace game
