#pragma once
// A hazard (lava, spikes, water) that kills any live runner touching it, player or bot, with the danger-zone
// death. A dead runner lying in it is left alone.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

class DangerZone : public engine::Component {
    ENGINE_COMPONENT(DangerZone)

public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
