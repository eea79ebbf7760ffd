/*
 * Finds the runner behind a contact, kicks it, then plays the sound and the glow, each if it is
 * set. A contact without a runner, or with one still blocked, ends before anything changes.
 */
#include "modes/levelobjects/SpeedBooster.h"

#include "engine/core/Transform.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(SpeedBooster, FW_FIELD(_forceFactor), FW_FIELD(_effect), FW_FIELD(_audioSource))

void SpeedBooster::OnTriggerEnter(engine::Collider& other) {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (!runner) return;
    const engine::Transform* root = runner->GetTransform();
    if (_processedObjects.IsBlocked(root)) return;
    // The key is the runner's own transform, so its other colliders coming in within 0.25 s add no
    // second impulse.
    _processedObjects.Block(root, BLOCK_TIME);
    runner->ApplyExternalForce(false, GetTransform()->GetForward() * _forceFactor, engine::ForceMode::Impulse, false);
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
    if (BoostEffect* effect = _effect.Get()) effect->Play();
}

}  // namespace game
