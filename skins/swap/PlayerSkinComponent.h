#pragma once
// The root component of every rider model: its animator and the rig constraints the vehicle points at its own
// targets (the hips at the seat, hands at the grips, feet on the pedals).
#include "engine/anim/Animator.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class PlayerSkinComponent : public engine::Component {
    ENGINE_COMPONENT(PlayerSkinComponent)

public:
    engine::Animator* Animator() const { return _animator.Get(); }

    ///@name Rig constraints (set on the model)
    engine::Ref<engine::MultiParentConstraint> Hip;
    engine::Ref<engine::TwoBoneIKConstraint> LeftFoot;
    engine::Ref<engine::TwoBoneIKConstraint> RightFoot;
    engine::Ref<engine::TwoBoneIKConstraint> LeftHand;
    engine::Ref<engine::TwoBoneIKConstraint> RightHand;

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
