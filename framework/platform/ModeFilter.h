#pragma once
// Kept for scenes that still carry it; it filters nothing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ModeFilter : public engine::Component {
    ENGINE_COMPONENT(ModeFilter)
protected:
    void Start() override {}
};

}  // namespace game
