#pragma once
// A jump pad: a runner rolling onto it is thrown along the pad's up axis (a velocity change, so every bike gets the
// same lift whatever its mass; a fall is stopped first), the pad's mesh bounces and its sound plays. One passage
// launches once: the runner is left alone for BLOCK_TIME after each launch, whichever of its colliders came in.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "modes/levelobjects/RunnerBlockSet.h"

namespace game {

class Trampoline : public engine::Component {
    ENGINE_COMPONENT(Trampoline)

public:
    /// Scaled seconds a launched runner is ignored.
    static constexpr float BLOCK_TIME = 0.25f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayBounce();

    float _jumpForce = 0;
    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;  // blend shape 0 is the bounce
    engine::Ref<engine::AudioSource> _audioSource;
    RunnerBlockSet _processedObjects;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
