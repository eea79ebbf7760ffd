#pragma once
// The rider's foot kick: one foot swings out to its kick pose and back, 0.2 s each way, in its parent's space.
// The bot kicker plays it; each foot has its own sequence, and a new kick of the same foot replaces the running
// one from the foot's rest pose rather than queueing behind it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class KickAnimator : public engine::Component {
    ENGINE_COMPONENT(KickAnimator)

public:
    ///@name Kick poses (local position, local Euler degrees) and timing
    static constexpr engine::Vector3 LEFT_KICK_POSITION{0.667f, -0.253f, 0.584f};
    static constexpr engine::Vector3 LEFT_KICK_ANGLES{6.999f, -48.305f, 320.41f};
    static constexpr engine::Vector3 RIGHT_KICK_POSITION{-0.62f, -0.231f, 0.465f};
    static constexpr engine::Vector3 RIGHT_KICK_ANGLES{24.127f, 28.951f, 34.975f};
    static constexpr float HALF_DURATION = 0.2f;

    /// Kicks with the left foot when `left`, else with the right one.
    void Play(bool left);

    ///@name State
    /// The running kick of a foot (an empty handle when none was played).
    engine::Sequence Sequence(bool left) const { return left ? *_leftSequence : *_rightSequence; }

private:
    engine::Ref<engine::Transform> _leftFoot;
    engine::Ref<engine::Transform> _rightFoot;
    RuntimeOnly<engine::Sequence> _leftSequence;
    RuntimeOnly<engine::Sequence> _rightSequence;
};

}  // namespace game
