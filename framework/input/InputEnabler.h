#pragma once
// Switches the player's input back on when its scene starts (the win screen switches it off at the finish).
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class InputEnabler : public engine::Component {
    ENGINE_COMPONENT(InputEnabler)
protected:
    void Start() override;
};

}  // namespace game
