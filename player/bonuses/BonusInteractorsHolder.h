#pragma once
// The holder of the player's bonus effects, a child of the player object. The player registry finds it there and
// hands it to the bonus service; the effects themselves attach to this type.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BonusInteractorsHolder : public engine::Component {
    ENGINE_COMPONENT(BonusInteractorsHolder)
};

}  // namespace game
