/*
 * Start records the position and finds the body, and each physics step moves it back; without a
 * Rigidbody nothing happens.
 */
#include "modes/levelobjects/AppleStabilizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(AppleStabilizer)

void AppleStabilizer::Start() {
    _initPos = GetTransform()->GetPosition();
    rb = GetGameObject()->GetComponent<engine::Rigidbody>();
}

void AppleStabilizer::FixedUpdate() {
    if (engine::Rigidbody* body = rb.Get()) body->MovePosition(_initPos);
}

}  // namespace game
