#pragma once
// Lets a scene send an analytics event without code (a button calls Event).
#include <string>

#include "engine/core/Component.h"

namespace game {

class AnalyticsComponent : public engine::Component {
public:
    void Event(const std::string& eventName);
};

}  // namespace game
