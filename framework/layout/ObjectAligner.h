#pragma once
// Lines scene objects up in a row along local X, `step` apart, in list order, skipping entries that are missing or
// inactive (the others close up). Runs once, a frame after the first, when everything has placed itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ObjectAligner : public engine::Component {
    ENGINE_COMPONENT(ObjectAligner)
public:
    void Start() override;
    /// Places the active entries at (step × k, their own y, 0) in their parents' space, k counting from 0.
    void AlignObjectsInRow();

    std::vector<engine::Ref<engine::GameObject>> objects;
    float step = 3;

private:
    engine::Routine AlignNextFrame();
};

}  // namespace game
