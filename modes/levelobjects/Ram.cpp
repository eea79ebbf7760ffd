/*
 * Turns a ram's contact with a runner into at most two pushes, each followed by a random spin. The
 * first is judged by the ram's speed toward the runner's position, the second by its speed into
 * the contact surface. A flag then shuts out further runner contacts until the Cooldown routine
 * resumes. ApplyRamForce is a direct way in that uses neither the speed threshold nor the flag.
 */
#include "modes/levelobjects/Ram.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Ram, FW_FIELD(minRamSpeed), FW_FIELD(forceMultiplier), FW_FIELD(upwardForce),
                      FW_FIELD(torqueForce))

using engine::Vector3;

void Ram::Awake() {
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void Ram::OnCollisionEnter(const engine::Collision& collision) {
    // These early returns leave the flag up, so touching a crate does not use up the hit of a
    // runner touched in the same step.
    if (!_canCollide || !collision.collider || collision.contactCount() == 0) return;
    BikeController* runner = RunnerLookup::FindRunner(*collision.collider);
    if (!runner) return;
    const Vector3 n = collision.GetContact(0).normal;
    const Vector3 toRunner = runner->GetTransform()->GetPosition() - GetTransform()->GetPosition();
    // With the two positions practically equal there is no direction; zero makes the approach 0
    // instead of dividing by almost nothing.
    const Vector3 d = toRunner.Magnitude() > 1e-5f ? toRunner / toRunner.Magnitude() : Vector3::zero();
    const engine::Rigidbody* body = _rb.Get();
    const Vector3 v = body ? body->GetVelocity() : Vector3::zero();

    const float approach = Vector3::Dot(d, v);
    if (approach >= minRamSpeed) {
        // Only the horizontal part of the approach is scaled; the vertical part is replaced by the
        // fixed lift.
        runner->Push(Vector3(d.x * approach * forceMultiplier, upwardForce, d.z * approach * forceMultiplier));
        Spin(runner);
    }
    // Read again: the first push may have changed what the ram's body reports.
    const Vector3 v2 = body ? body->GetVelocity() : Vector3::zero();
    // The normal points from the runner into the ram, so its negative points out toward the
    // runner.
    const float intoContact = Vector3::Dot(v2, -n);
    if (intoContact >= minRamSpeed) {
        runner->Push(-n * intoContact * forceMultiplier + Vector3::up() * upwardForce);
        Spin(runner);
    }
    _canCollide = false;
    StartRoutine(Cooldown());
}

engine::Routine Ram::Cooldown() {
    co_await engine::NextPhysicsStep{};
    _canCollide = true;
}

void Ram::Spin(BikeController* runner) const {
    engine::Rigidbody* body = runner->Rigidbody();
    if (!body) return;
    // Separate statements fix the order of the draws, so a given seed gives the same spin;
    // argument evaluation order would not. Each axis has its own limit, so the total can reach
    // about 1.73 × `torqueForce`.
    const float x = engine::Random::Range(-torqueForce, torqueForce);
    const float y = engine::Random::Range(-torqueForce, torqueForce);
    const float z = engine::Random::Range(-torqueForce, torqueForce);
    body->AddTorque(Vector3(x, y, z), engine::ForceMode::Impulse);
}

void Ram::ApplyRamForce(BikeController* targetBike, const Vector3& direction, float speed) {
    if (!targetBike) return;
    // The direction is not normalised: its length scales the push.
    const Vector3 force = direction * speed * forceMultiplier + Vector3::up() * upwardForce;
    targetBike->Push(force);
    Spin(targetBike);
    engine::Debug::Log(engine::Format("Applied force: {0}", force), this);
}

}  // namespace game
