#pragma once
// A boost strip: a runner rolling over it gets a forward kick (an impulse along the strip's forward axis, so
// heavier bikes gain less), the strip's sound plays and its glow flashes. Floating and a fall are left as they are:
// the bike stays on its wheels. The runner is left alone for BLOCK_TIME after each boost.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "modes/levelobjects/BoostEffect.h"
#include "modes/levelobjects/RunnerBlockSet.h"

namespace game {

class SpeedBooster : public engine::Component {
    ENGINE_COMPONENT(SpeedBooster)

public:
    /// Scaled seconds a boosted runner is ignored.
    static constexpr float BLOCK_TIME = 0.25f;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    float _forceFactor = 0;
    engine::Ref<BoostEffect> _effect;
    engine::Ref<engine::AudioSource> _audioSource;
    RunnerBlockSet _processedObjects;
};

}  // namespace game
