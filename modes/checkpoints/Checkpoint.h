#pragma once
// A checkpoint of a level, placed in the level's template. Levels list theirs in run order; the run's
// checkpoint logic attaches to this type.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class Checkpoint : public engine::Component {
    ENGINE_COMPONENT(Checkpoint)
};

}  // namespace game
