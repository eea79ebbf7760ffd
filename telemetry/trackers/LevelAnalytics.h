#pragma once
// The level scene's tracker of the run. For now it only answers which level the run is on, for the skip events.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class LevelAnalytics : public engine::Component {
    ENGINE_COMPONENT(LevelAnalytics)

public:
    /// The current world of the classic obby or the capybara mode; 0 in any other mode or without the services.
    int CurrentLevel() const;
};

}  // namespace game
