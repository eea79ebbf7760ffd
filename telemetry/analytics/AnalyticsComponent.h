#pragma once
// Lets a scene send an analytics event without code (a button calls Event).
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AnalyticsComponent : public engine::Component {
    ENGINE_COMPONENT(AnalyticsComponent)
public:
    /// Sends the parameterless event `eventName` (queued until the analytics service is ready).
    void Event(const std::string& eventName);
};

}  // namespace game
