#pragma once
// Squash and stretch of the spring bonus's coil: it springs up on every jump, then settles, and squashes once the
// bike is back on the ground. It starts squashed, so nothing moves before the first jump.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class BikeController;

class SpringAnimation : public engine::Component {
    ENGINE_COMPONENT(SpringAnimation)

public:
    ///@name Timings (seconds)
    static constexpr float COMPRESSION_DURATION = 0.15f;
    static constexpr float TENSION_DURATION = 0.15f;
    static constexpr float RELEASE_DURATION = 0.8f;

    /// Springs up to the tension height, then back to the normal height.
    void Tension();

    void Start() override;
    void Update() override;

private:
    void KillTweens();

    ///@name Set on the template: the bike and the coil's height scales
    engine::Ref<BikeController> _bikeController;
    float _tensionScale = 1.3f;
    float _normalScale = 1;
    float _compressionScale = 0.6f;

    RuntimeOnly<bool> _isCompressed{true};
    RuntimeOnly<engine::Sequence> _tensionSequence;
    RuntimeOnly<engine::Tween> _compressionTween;
};

}  // namespace game
