/*
 * Pushes a rigid body from the fixed physics step and logs its speed each time. Start has to find
 * the body on the same object first; without one, every step returns early and logs nothing.
 */
#include "telemetry/qa/CubeForce.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/input/Input.h"

namespace game {

FW_REGISTER_COMPONENT(CubeForce, FW_FIELD(_force))

void CubeForce::Start() {
    _rb = GetComponent<engine::Rigidbody>();
}

void CubeForce::FixedUpdate() {
    engine::Rigidbody* body = _rb.Get();
    if (!body) return;
    body->AddForce(engine::Vector3::forward() * _force);
    if (engine::Input::GetKey(engine::KeyCode::Space)) {
        // With the default force of 30 this is an impulse of 3, repeated on every physics step
        // that finds the key held, not once per press.
        body->AddForce(engine::Vector3::up() * (_force / 10.0f), engine::ForceMode::Impulse);
        engine::Debug::Log("Space");
    }
    engine::Debug::Log(engine::Format("{0}", body->GetVelocity().Magnitude()));
}

}  // namespace game
