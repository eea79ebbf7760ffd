/*
 * Looks up the body once in Start, before the base class starts, then routes tweened moves and
 * snaps through it.
 */
#include "framework/uianim/RigidbodyMoveAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/PhysicsTweens.h"

namespace game {

FW_REGISTER_COMPONENT(RigidbodyMoveAnimation, FW_BASE(MoveAnimation))

void RigidbodyMoveAnimation::Start() {
    _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (!*_rigidbody) {
        engine::Debug::LogWarning("RigidbodyMoveAnimation: no Rigidbody on '" + GetGameObject()->GetName() + "'", this);
        return;
    }
    // Reached only with a body, which CaptureEnds dereferences without a check.
    MoveAnimation::Start();
}

void RigidbodyMoveAnimation::CaptureEnds() {
    engine::Transform* t = GetTransform();
    _initValue = (*_rigidbody)->GetPosition();
    engine::Transform* parent = t->GetParent();
    // The offset is added in local space before the transform: under a parent at (5, 0, 0) turned
    // 90° about Y, local (1, 0, 0) plus (0, 0, 2) ends at world (7, 0, -1).
    _endValue = parent ? parent->TransformPoint(t->GetLocalPosition() + _offset) : _initValue + _offset;
}

engine::Tween RigidbodyMoveAnimation::MoveTo(engine::Vector3 position, float duration) {
    return engine::DOMove(_rigidbody->Get(), position, duration);
}

void RigidbodyMoveAnimation::SnapTo(engine::Vector3 position) {
    if (engine::Rigidbody* body = _rigidbody->Get()) body->MovePosition(position);
}

}  // namespace game
