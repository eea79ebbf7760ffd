#pragma once
// Kept for the scenes and templates that still carry it: it animates nothing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class PickupBikeAnimation : public engine::Component {
    ENGINE_COMPONENT(PickupBikeAnimation)
};

}  // namespace game
