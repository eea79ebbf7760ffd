#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

/// Sends the analytics event `_event` each time it is enabled.
class OnEnableEvent : public engine::Component {
    ENGINE_COMPONENT(OnEnableEvent)
public:
    std::string _event;
    void OnEnable() override;
};

}  // namespace game
