/*
 * Switches the emission of a whole particle effect with the bike's grounded state. Awake gathers
 * the systems once, so ones added later are not driven.
 */
#include "player/presentation/GroundParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(GroundParticleEmitter, FW_FIELD(_bikeController), FW_FIELD(_particleSystem))

void GroundParticleEmitter::Awake() {
    _particleSystems.clear();
    engine::ParticleSystem* root = _particleSystem.Get();
    if (!root) return;
    std::vector<engine::ParticleSystem*> found;
    root->GetGameObject()->GetComponentsInChildren(found, true);
    // Kept as Refs, so Update can skip a system destroyed since.
    _particleSystems.assign(found.begin(), found.end());
}

void GroundParticleEmitter::Update() {
    const BikeController* bike = _bikeController.Get();
    if (!bike || _particleSystems.empty()) return;
    const bool grounded = bike->IsGrounded();
    // Only emission is switched; particles already in the air live out their time.
    for (const auto& ref : _particleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->emission.enabled = grounded;
}

}  // namespace game
