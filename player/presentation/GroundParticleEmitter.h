#pragma once
// Dust behind a bike: every particle system of the effect emits exactly while the bike is on the ground. Wired on
// its template to the bike and the effect's root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class BikeController;

class GroundParticleEmitter : public engine::Component {
    ENGINE_COMPONENT(GroundParticleEmitter)

public:
    /// Collects every system under the effect's root, inactive ones included.
    void Awake() override;
    void Update() override;

private:
    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

}  // namespace game
