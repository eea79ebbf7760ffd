/*
 * Places an object at the weighted mean of its sources' poses, then blends that with the pose it
 * started from. Enabling joins the AnimationSystem and disabling leaves it. Changing the sources
 * or the offset mode only clears offsetsTaken_, and the next Solve() that gets past its early
 * return measures the offsets again. Solve() also remembers the pose it read and the pose it
 * wrote, which lets it tell its own output from a move made elsewhere.
 */
#include "engine/anim/MultiParentConstraint.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void MultiParentConstraint::OnEnable() {
    AnimationSystem::Get().Add(this);
}

void MultiParentConstraint::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
    solved_ = false;
}

Transform* MultiParentConstraint::GetConstrainedObject() const {
    if (!constrained_.IsUnset()) return constrained_.Get();
    return GetTransform();
}

void MultiParentConstraint::AddSource(Transform* source, float weight) {
    Source s;
    s.transform = source;
    s.weight = Mathf::Clamp01(weight);
    sources_.push_back(s);
    // One flag covers the whole list, so adding a source measures the earlier ones again too.
    offsetsTaken_ = false;
}

Transform* MultiParentConstraint::GetSourceObject(int index) const {
    return index >= 0 && index < GetSourceCount() ? sources_[size_t(index)].transform.Get() : nullptr;
}

void MultiParentConstraint::SetSourceObject(int index, Transform* source) {
    if (index < 0 || index >= GetSourceCount()) return;
    sources_[size_t(index)].transform = source;
    offsetsTaken_ = false;
}

float MultiParentConstraint::GetSourceWeight(int index) const {
    return index >= 0 && index < GetSourceCount() ? sources_[size_t(index)].weight : 0.0f;
}

void MultiParentConstraint::SetSourceWeight(int index, float weight) {
    // Offsets don't depend on weights, so they stay valid and weights can be animated freely.
    if (index >= 0 && index < GetSourceCount()) sources_[size_t(index)].weight = Mathf::Clamp01(weight);
}

void MultiParentConstraint::ClearSources() {
    sources_.clear();
    offsetsTaken_ = false;
}

void MultiParentConstraint::SetWeight(float weight) {
    weight_ = Mathf::Clamp01(weight);
}

void MultiParentConstraint::SetMaintainOffset(bool maintain) {
    maintainOffset_ = maintain;
    offsetsTaken_ = false;
}

void MultiParentConstraint::Solve() {
    Transform* object = GetConstrainedObject();
    if (!object || weight_ <= 0) {
        // Forgetting the last solve makes the next one read a fresh starting pose. Pending offsets
        // stay pending while the weight is 0.
        solved_ = false;
        return;
    }
    // Start from the object's own pose, or last frame's when nothing moved it since.
    const Vector3 position = object->GetPosition();
    const Quaternion rotation = object->GetRotation();
    // New offsets keep the object where it is now against each source.
    if (!offsetsTaken_ || !(solved_ && position == outputPosition_ && rotation == outputRotation_)) {
        // Skipped when the object still stands where the last solve left it; the older input is
        // kept then, or a partial weight would blend its own result again.
        inputPosition_ = position;
        inputRotation_ = rotation;
    }
    if (!offsetsTaken_) {
        for (Source& s : sources_)
            if (Transform* t = s.transform.Get()) {
                const Quaternion inverse = Quaternion::Inverse(t->GetRotation());
                s.offsetPosition = inverse * (position - t->GetPosition());
                s.offsetRotation = inverse * rotation;
            }
        offsetsTaken_ = true;
    }
    // Weighted mean of where each source would put the object.
    float total = 0;
    Vector3 sumPosition;
    Quaternion sumRotation(0, 0, 0, 0);
    Quaternion first;
    for (const Source& s : sources_) {
        Transform* t = s.transform.Get();
        if (!t || s.weight <= 0) continue;
        const Vector3 p = maintainOffset_ ? t->GetPosition() + t->GetRotation() * s.offsetPosition : t->GetPosition();
        Quaternion q = maintainOffset_ ? t->GetRotation() * s.offsetRotation : t->GetRotation();
        // q and -q are the same turn but would cancel in a sum, so later rotations are flipped to
        // the first one's side. A total of 0 marks the first source that counts.
        if (total == 0)
            first = q;
        else if (Quaternion::Dot(first, q) < 0)
            q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        sumPosition += p * s.weight;
        sumRotation = Quaternion(sumRotation.x + q.x * s.weight, sumRotation.y + q.y * s.weight,
                                 sumRotation.z + q.z * s.weight, sumRotation.w + q.w * s.weight);
        total += s.weight;
    }
    if (total <= 0) {
        solved_ = false;
        return;
    }
    const Vector3 constrainedPosition = sumPosition / total;
    // Normalizing makes dividing by the total needless. The result is not an exact angular mean:
    // yaws of 0° and 90° weighted 0.25 and 0.75 give about 68.4°, not 67.5°.
    const Quaternion constrainedRotation = Quaternion::Normalize(sumRotation);
    object->SetPositionAndRotation(Vector3::Lerp(inputPosition_, constrainedPosition, weight_),
                                   Quaternion::Slerp(inputRotation_, constrainedRotation, weight_));
    // Read back, because the next solve compares against what these getters return.
    outputPosition_ = object->GetPosition();
    outputRotation_ = object->GetRotation();
    solved_ = true;
}

}  // namespace engine
