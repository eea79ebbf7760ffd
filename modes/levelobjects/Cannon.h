#pragma once
// A cannon: a runner rolling into its mouth is snapped to the muzzle (`_direction`: position, rotation and firing
// axis) and, one physics step later, fired along the muzzle's forward axis (a velocity change, any fall stopped
// first), with a puff of particles and a bang. The step in between lets the physics take the new pose before the
// shot. The runner is left alone for BLOCK_TIME after each shot.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "modes/levelobjects/RunnerBlockSet.h"
#include "player/bike/BikeController.h"

namespace game {

class Cannon : public engine::Component {
    ENGINE_COMPONENT(Cannon)

public:
    /// Scaled seconds a fired runner is ignored.
    static constexpr float BLOCK_TIME = 0.25f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Fire(engine::Ref<BikeController> runner);

    float _force = 0;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Transform> _direction;  // the muzzle
    RunnerBlockSet _processedObjects;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
