#pragma once
// A hat or other item worn on a rider's head that lifts off a little while the rider is in the air and settles
// back on landing. Reads the rider animator's "IsGrounded", so it follows whatever the rider is told.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class ItemOnHeadAnimator : public engine::Component {
    ENGINE_COMPONENT(ItemOnHeadAnimator)

public:
    /// Animator parameter read.
    static constexpr const char* IS_GROUNDED = "IsGrounded";

    /// True from take-off until landing.
    bool IsJumping() const { return isJump; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
    bool isJump = false;
    engine::Vector3 _initPos;
    RuntimeOnly<engine::Tween> _move;
};

}  // namespace game
