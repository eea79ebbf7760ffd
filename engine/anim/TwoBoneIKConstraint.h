#pragma once
// Two-bone inverse kinematics (an arm or a leg): turns the root and mid bones so the tip reaches the target, the
// limb bending towards the hint, and gives the tip the target's rotation. Solved every frame after the animators
// (see AnimationSystem); only rotations are written, so bone lengths stay as modelled.
//
// The solve starts from the pose the animator wrote this frame. When nothing else moved the bones since the last
// solve, it starts from the same pose as then, so a weight below 1 blends the same way every frame instead of
// creeping towards the target.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"

namespace engine {

class TwoBoneIKConstraint : public Component {
    ENGINE_COMPONENT(TwoBoneIKConstraint)

public:
    ///@name Chain (the root's child chain leads to the mid bone, whose chain leads to the tip)
    /// The upper bone (shoulder, hip).
    void SetRoot(Transform* root) { root_ = root; }
    Transform* GetRoot() const { return root_.Get(); }
    /// The middle bone (elbow, knee).
    void SetMid(Transform* mid) { mid_ = mid; }
    Transform* GetMid() const { return mid_.Get(); }
    /// The end bone (hand, foot).
    void SetTip(Transform* tip) { tip_ = tip; }
    Transform* GetTip() const { return tip_.Get(); }

    ///@name Goal
    /// What the tip reaches for (position and rotation).
    void SetTarget(Transform* target) { target_ = target; }
    Transform* GetTarget() const { return target_.Get(); }
    /// Where the mid bone points (the elbow or knee direction); optional.
    void SetHint(Transform* hint) { hint_ = hint; }
    Transform* GetHint() const { return hint_.Get(); }

    ///@name Weights (each in [0, 1])
    /// How much of the solved pose replaces the animated one.
    float GetWeight() const { return weight_; }
    void SetWeight(float weight);
    /// How far the tip goes to the target's position.
    float GetTargetPositionWeight() const { return targetPositionWeight_; }
    void SetTargetPositionWeight(float weight);
    /// How far the tip takes the target's rotation.
    float GetTargetRotationWeight() const { return targetRotationWeight_; }
    void SetTargetRotationWeight(float weight);
    /// How far the bend turns towards the hint.
    float GetHintWeight() const { return hintWeight_; }
    void SetHintWeight(float weight);

    ///@name Solving
    /// Writes the solved pose (called by the animation system after the animators).
    void Solve();
    /// Joins the animation phase while enabled and active.
    void OnEnable() override;
    /// Leaves it; the next solve starts from the pose as it then is.
    void OnDisable() override;

private:
    Ref<Transform> root_, mid_, tip_, target_, hint_;
    float weight_ = 1;
    float targetPositionWeight_ = 1;
    float targetRotationWeight_ = 1;
    float hintWeight_ = 1;
    // Local rotations the last solve started from and wrote.
    Quaternion inputs_[3], outputs_[3];
    bool solved_ = false;
};

}  // namespace engine
