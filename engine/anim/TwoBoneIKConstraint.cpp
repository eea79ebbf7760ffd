#include "engine/anim/TwoBoneIKConstraint.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void TwoBoneIKConstraint::OnEnable() {
    AnimationSystem::Get().Add(this);
}

void TwoBoneIKConstraint::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
    solved_ = false;
}

void TwoBoneIKConstraint::SetWeight(float weight) {
    weight_ = Mathf::Clamp01(weight);
}
void TwoBoneIKConstraint::SetTargetPositionWeight(float weight) {
    targetPositionWeight_ = Mathf::Clamp01(weight);
}
void TwoBoneIKConstraint::SetTargetRotationWeight(float weight) {
    targetRotationWeight_ = Mathf::Clamp01(weight);
}
void TwoBoneIKConstraint::SetHintWeight(float weight) {
    hintWeight_ = Mathf::Clamp01(weight);
}

namespace {
/// `v` without its part along the unit vector `axis`.
Vector3 Flatten(Vector3 v, Vector3 axis) {
    return v - axis * Vector3::Dot(v, axis);
}
}  // namespace

void TwoBoneIKConstraint::Solve() {
    Transform* root = root_.Get();
    Transform* mid = mid_.Get();
    Transform* tip = tip_.Get();
    Transform* target = target_.Get();
    if (!root || !mid || !tip || !target || weight_ <= 0 || !mid->GetParent() || !tip->GetParent()) {
        solved_ = false;
        return;
    }
    Transform* bones[3] = {root, mid, tip};
    // Start from this frame's animated pose, or from last frame's when nothing touched the bones since.
    bool untouched = solved_;
    for (int i = 0; i < 3 && untouched; ++i)
        untouched = bones[i]->GetLocalRotation() == outputs_[i];
    for (int i = 0; i < 3; ++i) {
        if (untouched)
            bones[i]->SetLocalRotation(inputs_[i]);
        else
            inputs_[i] = bones[i]->GetLocalRotation();
    }

    const Vector3 a = root->GetPosition(), b = mid->GetPosition(), c = tip->GetPosition();
    const Vector3 goal = Vector3::Lerp(c, target->GetPosition(), targetPositionWeight_);
    const float upper = Vector3::Distance(a, b), lower = Vector3::Distance(b, c);
    if (upper < 1e-5f || lower < 1e-5f) {
        solved_ = false;
        return;
    }
    // How far apart root and tip must be; a little short of straight so the bend direction is never lost.
    const float slack = 1e-5f * (upper + lower);
    const float reach = std::clamp(Vector3::Distance(a, goal), std::fabs(upper - lower) + slack, upper + lower - slack);

    // Bend at the mid bone to the angle that spans the reach (law of cosines).
    const Vector3 toRoot = a - b, toTip = c - b;
    const float bentNow = Vector3::Angle(toRoot, toTip);
    const float cosWanted =
        std::clamp((upper * upper + lower * lower - reach * reach) / (2 * upper * lower), -1.0f, 1.0f);
    const float bentWanted = std::acos(cosWanted) * Mathf::Rad2Deg;
    Vector3 axis = Vector3::Cross(toRoot, toTip);
    if (axis.SqrMagnitude() < 1e-10f) {
        // A straight limb has no bend plane of its own: take the hint's, or any.
        Transform* hint = hint_.Get();
        if (hint) axis = Vector3::Cross(toRoot, hint->GetPosition() - b);
        if (axis.SqrMagnitude() < 1e-10f) axis = Vector3::Cross(toRoot, Vector3::up());
        if (axis.SqrMagnitude() < 1e-10f) axis = Vector3::Cross(toRoot, Vector3::forward());
    }
    const Quaternion bend = Quaternion::AngleAxis(bentWanted - bentNow, axis.Normalized());

    // Swing the whole limb about the root so the tip lands on the goal, then roll it so the mid points at the hint.
    const Vector3 bentTip = b + bend * toTip;
    Quaternion swing = Quaternion::FromToRotation(bentTip - a, goal - a);
    if (Transform* hint = hint_.Get(); hint && hintWeight_ > 0) {
        const Vector3 along = (goal - a).Normalized();
        const Vector3 midDir = Flatten(swing * (b - a), along);
        const Vector3 hintDir = Flatten(hint->GetPosition() - a, along);
        if (along.SqrMagnitude() > 0 && midDir.SqrMagnitude() > 1e-10f && hintDir.SqrMagnitude() > 1e-10f)
            swing = Quaternion::AngleAxis(Vector3::SignedAngle(midDir, hintDir, along) * hintWeight_, along) * swing;
    }

    // Local rotations against the solved parents: the swing turns the root's subtree, the bend the mid's.
    auto parentRotation = [](Transform* t) {
        return t->GetParent() ? t->GetParent()->GetRotation() : Quaternion::identity();
    };
    const Quaternion rootWorld = swing * root->GetRotation();
    const Quaternion tipWorld =
        Quaternion::Slerp(swing * bend * tip->GetRotation(), target->GetRotation(), targetRotationWeight_);
    const Quaternion solved[3] = {
        Quaternion::Inverse(parentRotation(root)) * rootWorld,
        Quaternion::Inverse(parentRotation(mid)) * bend * mid->GetRotation(),
        Quaternion::Inverse(swing * bend * parentRotation(tip)) * tipWorld,
    };
    for (int i = 0; i < 3; ++i) {
        bones[i]->SetLocalRotation(Quaternion::Normalize(Quaternion::Slerp(inputs_[i], solved[i], weight_)));
        outputs_[i] = bones[i]->GetLocalRotation();
    }
    solved_ = true;
}

}  // namespace engine
