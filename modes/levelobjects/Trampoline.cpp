/*
 * Launches the runner found behind a contact, then plays the mesh bounce and the sound, each if it
 * is set. The block is placed before the launch, so further colliders of the same runner fall out
 * at the check above it. The bounce is a tween sequence that runs on by itself after the contact
 * is handled.
 */
#include "modes/levelobjects/Trampoline.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/TwixoExtensions.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Trampoline, FW_FIELD(_jumpForce), FW_FIELD(_meshRenderer), FW_FIELD(_audioSource))

void Trampoline::Start() {
    _collider = GetComponent<engine::Collider>();
}

void Trampoline::OnTriggerEnter(engine::Collider& other) {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (!runner) return;
    const engine::Transform* root = runner->GetTransform();
    if (_processedObjects.IsBlocked(root)) return;
    _processedObjects.Block(root, BLOCK_TIME);
    // As a velocity change `_jumpForce` is a speed: 10 on a level pad gives 10 units per second
    // upward, and a tilted pad throws sideways as well.
    runner->ApplyExternalForce(true, GetTransform()->GetUp() * _jumpForce, engine::ForceMode::VelocityChange, true);
    PlayBounce();
    if (engine::AudioSource* audio = _audioSource.Get()) {
        audio->SetPitch(engine::Random::Range(0.9f, 1.1f));
        audio->Play();
    }
}

void Trampoline::PlayBounce() {
    engine::SkinnedMeshRenderer* mesh = _meshRenderer.Get();
    if (!mesh) return;
    // A squash, a rebound and two smaller wobbles.
    static constexpr float kWeights[] = {100, 0, 80, 30, 50};
    // Paired with the weights by index, so both arrays and the loop's 5 must change together. The
    // whole bounce lasts 0.3 s.
    static constexpr float kDurations[] = {0.08f, 0.08f, 0.05f, 0.05f, 0.04f};
    engine::Sequence sequence = engine::DOTween::Sequence();
    for (int i = 0; i < 5; ++i)
        sequence.Append(TwixoExtensions::DOMoveBlendShape(mesh, 0, kWeights[i], kDurations[i]));
    sequence.SetLink(GetGameObject());
}

}  // namespace game
