#include "modes/levelobjects/Cannon.h"

#include "engine/core/Random.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Cannon, FW_FIELD(_force), FW_FIELD(_particle), FW_FIELD(_audioSource), FW_FIELD(_direction))

void Cannon::Start() {
    _collider = GetComponent<engine::Collider>();
}

void Cannon::OnTriggerEnter(engine::Collider& other) {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (!runner || !_direction) return;
    const engine::Transform* root = runner->GetTransform();
    if (_processedObjects.IsBlocked(root)) return;
    _processedObjects.Block(root, BLOCK_TIME);
    StartRoutine(Fire(engine::Ref<BikeController>(runner)));
}

engine::Routine Cannon::Fire(engine::Ref<BikeController> runner) {
    const engine::Transform* muzzle = _direction.Get();
    if (engine::Rigidbody* body = runner->Rigidbody()) {
        body->SetPosition(muzzle->GetPosition());
        body->SetRotation(muzzle->GetRotation());
    }
    // Started from the contact callbacks, the first wait ends within this same step; the second ends after the
    // step that takes the new pose.
    co_await engine::NextPhysicsStep{};
    co_await engine::NextPhysicsStep{};
    // The runner or the muzzle may be gone by the next step.
    BikeController* bike = runner.Get();
    muzzle = _direction.Get();
    if (!bike || !muzzle) co_return;
    bike->ApplyExternalForce(true, muzzle->GetForward() * _force, engine::ForceMode::VelocityChange, true);
    if (engine::ParticleSystem* particle = _particle.Get()) particle->Play();
    if (engine::AudioSource* audio = _audioSource.Get()) {
        audio->SetPitch(engine::Random::Range(0.9f, 1.1f));
        audio->Play();
    }
}

}  // namespace game
