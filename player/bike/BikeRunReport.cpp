/*
 * Measures jumps and top speed from the body's physics state and writes them to the log. A jump
 * event arms the measurement, physics steps raise the recorded peak until the body falls, and
 * quitting logs the pose at that moment.
 */
#include "player/bike/BikeRunReport.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "player/bike/BikeController.h"
#include "player/bike/BikeStatsComponent.h"

namespace game {

FW_REGISTER_COMPONENT(BikeRunReport, FW_FIELD(_bike))

void BikeRunReport::Start() {
    if (BikeController* bike = _bike.Get())
        bike->onJump.Add(this, &BikeRunReport::OnJump);
    else
        engine::Debug::LogWarning("BikeRunReport: no bike to report on", this);
}

void BikeRunReport::OnJump() {
    const BikeController* bike = _bike.Get();
    if (!bike || !bike->Rigidbody()) return;
    _rising = true;
    // Both heights start at take-off; another jump event during a rise starts the measurement over
    // from the new height.
    _takeOffHeight = _topHeight = bike->Rigidbody()->GetPosition().y;
    const BikeStatsComponent* stats = bike->GetComponent<BikeStatsComponent>();
    // Without a stats component the rise is still measured, against 0 m asked.
    _askedHeight = stats ? stats->JumpHeight() : 0;
}

void BikeRunReport::FixedUpdate() {
    const BikeController* bike = _bike.Get();
    const engine::Rigidbody* body = bike ? bike->Rigidbody() : nullptr;
    if (!body) return;
    const engine::Vector3 velocity = body->GetVelocity();
    // Leaves out vertical speed: a velocity of (3, 9, 4) counts as 5 m/s.
    _topSpeed = std::max(_topSpeed, engine::Vector3(velocity.x, 0, velocity.z).Magnitude());
    if (!_rising) return;
    _topHeight = std::max(_topHeight, body->GetPosition().y);
    // The peak is updated before this test, so the first falling step still counts towards it.
    if (velocity.y < 0) {
        _rising = false;
        engine::Debug::Log(
            engine::Format("Bike jump: rose {0:F2} m of {1:F2} m", _topHeight - _takeOffHeight, _askedHeight));
    }
}

void BikeRunReport::OnApplicationQuit() {
    const BikeController* bike = _bike.Get();
    const engine::Rigidbody* body = bike ? bike->Rigidbody() : nullptr;
    if (!body) return;
    const engine::Vector3 p = body->GetPosition();
    // Cosine of the tilt from vertical: 1 upright, 0 on its side, -1 upside down.
    const float upright = engine::Vector3::Dot(body->GetRotation() * engine::Vector3::up(), engine::Vector3::up());
    engine::Debug::Log(
        engine::Format("Bike run: ended at ({0:F1}, {1:F2}, {2:F1}), upright {3:F2}, top speed {4:F1} m/s", p.x, p.y,
                       p.z, upright, _topSpeed));
}

}  // namespace game
