#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

/// Sends the analytics event `_event` each time it is enabled.
class OnEnableEvent : public engine::Component {
public:
    std::string _event;
    void OnEnable() override;
};

}  // namespace game
