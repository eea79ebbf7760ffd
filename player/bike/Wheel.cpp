/*
 * Turns one downward raycast per physics step into two forces on the bike's body, both applied at
 * the wheel's position so they can also turn it. The hits are sorted out first, and a trampoline
 * or a lack of ground ends the step before a force is added.
 */
#include "player/bike/Wheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(Wheel, FW_FIELD(_bikeController), FW_FIELD(_rideHeight), FW_FIELD(_rideSpringStrength),
                      FW_FIELD(_rideSpringDamper), FW_FIELD(_tireMass), FW_FIELD(_gripFactorFromSpeed),
                      FW_FIELD(_wheelRaycastLayer), FW_FIELD(_trampolineLayer))

void Wheel::FixedUpdate() {
    const BikeController* bike = _bikeController.Get();
    if (!bike || !bike->Floating()) return;
    engine::Rigidbody* rb = bike->Rigidbody();
    if (!rb) return;
    const engine::Transform* transform = GetTransform();
    const engine::Vector3 position = transform->GetPosition();
    // A trampoline anywhere under the wheel silences it; else the nearest ground carries it.
    const int count = engine::Physics::RaycastNonAlloc(position, engine::Vector3::down(), _hits, RAY_LENGTH,
                                                       _wheelRaycastLayer | _trampolineLayer);
    const engine::RaycastHit* groundHit = nullptr;
    // The scan goes on after ground is found, because a trampoline further down the ray must still
    // cancel the wheel.
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = _hits[size_t(i)].collider();
        const int layer = collider ? collider->GetGameObject()->GetLayer() : -1;
        if (_trampolineLayer.Contains(layer)) return;
        if (!groundHit && _wheelRaycastLayer.Contains(layer)) groundHit = &_hits[size_t(i)];
    }
    if (!groundHit) return;
    const engine::RaycastHit& hit = *groundHit;

    const engine::Vector3 velocity = rb->GetPointVelocity(position);
    const engine::Vector3 wheelDown = -transform->GetUp();
    const engine::Rigidbody* ground = hit.rigidbody();
    const engine::Vector3 groundVelocity = ground ? ground->GetVelocity() : engine::Vector3::zero();
    // Positive pushes along the wheel's down axis. At rest and upright, with ride height 0.5 and
    // strength 1000, a distance of 0.4 gives -100 N, which lifts the body, and 0.6 gives 100 N,
    // which pulls it down. Damping uses the speed relative to the ground, so moving along with a
    // platform adds none.
    const float spring = (hit.distance - _rideHeight) * _rideSpringStrength -
                         (engine::Vector3::Dot(wheelDown, velocity) - engine::Vector3::Dot(wheelDown, groundVelocity)) *
                             _rideSpringDamper;
    rb->AddForceAtPosition(wheelDown * spring, position);

    const engine::Vector3 right = transform->GetRight();
    const float slide = engine::Vector3::Dot(right, velocity);
    // With right along x, a velocity of (3, 0, 4) reads the curve at 0.6, whatever the overall
    // speed.
    const float grip = _gripFactorFromSpeed.Evaluate(std::fabs(engine::Vector3::Dot(right, velocity.Normalized())));
    // Dividing by the step makes the force cancel the slide times grip within one step: mass 10,
    // slide 2, grip 0.5 and a 0.02 s step give -500 N.
    rb->AddForceAtPosition(right * (_tireMass * (-slide * grip / engine::Time::fixedDeltaTime())), position);
}

}  // namespace game
