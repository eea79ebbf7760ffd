#pragma once
// A point of the bots' path through a level, placed in the level's template; the bots' steering attaches to
// this type.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class Waypoint : public engine::Component {
    ENGINE_COMPONENT(Waypoint)
};

}  // namespace game
