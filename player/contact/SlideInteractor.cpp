/*
 * A touch on a slide trigger picks a side at random, works out the lying rotation and starts a
 * routine that drives the body there, holds it and turns it back. The routine counts physics steps
 * rather than time, and ends by restoring the start rotation, the wheels and the controller. The
 * flag it raises at its start and clears at its end is what shuts out further touches.
 */
#include "player/contact/SlideInteractor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "player/bike/BikeController.h"
#include "player/bike/Wheel.h"
#include "player/contact/SlideTrigger.h"

namespace game {

FW_REGISTER_COMPONENT(SlideInteractor, FW_FIELD(_bikeController), FW_FIELD(_wheels), FW_FIELD(_duration))

namespace {
/// Whole physics steps a phase of `seconds` lasts (at least one).
int StepsOf(float seconds) {
    // Rounded to the nearest step: 0.5 s at 0.02 s a step gives 25. The floor of one keeps the
    // division by turnSteps valid for a zero or very short duration.
    const float step = engine::Time::fixedDeltaTime();
    return step > 0 ? std::max(1, int(std::lround(seconds / step))) : 1;
}
}  // namespace

// The pitch becomes the roll: from Euler (10, 30, 0) and side 1 the result is (0, 97, -65).
engine::Quaternion SlideInteractor::SlideRotation(const engine::Quaternion& current, float side) {
    const engine::Vector3 euler = current.EulerAngles();
    return engine::Quaternion::Euler(0, euler.y + YAW_TURN * side, (euler.x - PITCH_OFFSET) * side);
}

void SlideInteractor::OnTriggerEnter(engine::Collider& other) {
    if (_animationIsPlaying || !other.GetGameObject()->GetComponent<SlideTrigger>()) return;
    engine::Rigidbody* body = Body();
    if (!body) return;
    const float side = engine::Random::value() > 0.5f ? -1.0f : 1.0f;
    const engine::Quaternion initial = body->GetRotation();
    StartRoutine(Slide(SlideRotation(initial, side), initial));
}

// Runs up to its first wait inside StartRoutine, so the flag is already up when OnTriggerEnter
// returns.
engine::Routine SlideInteractor::Slide(engine::Quaternion target, engine::Quaternion initial) {
    engine::Debug::Log("Slide");
    _animationIsPlaying = true;
    SetWheelsEnabled(false);
    if (BikeController* bike = _bikeController.Get()) bike->updateEnabled = false;

    const int turnSteps = StepsOf(0.25f * _duration);
    const int holdSteps = StepsOf(0.5f * _duration);
    for (int i = 1; i <= turnSteps; ++i) {
        // The body is looked up again on each step. A missing one skips the turn while the count
        // goes on, so the restoring code at the end is still reached.
        if (engine::Rigidbody* body = Body())
            body->MoveRotation(engine::Quaternion::Slerp(initial, target, float(i) / float(turnSteps)));
        co_await engine::NextPhysicsStep{};
    }
    if (engine::Rigidbody* body = Body()) body->SetRotation(target);
    for (int i = 0; i < holdSteps; ++i) {
        if (engine::Rigidbody* body = Body()) body->MoveRotation(target);
        co_await engine::NextPhysicsStep{};
    }
    for (int i = 1; i <= turnSteps; ++i) {
        if (engine::Rigidbody* body = Body())
            body->MoveRotation(engine::Quaternion::Slerp(target, initial, float(i) / float(turnSteps)));
        co_await engine::NextPhysicsStep{};
    }
    if (engine::Rigidbody* body = Body()) body->SetRotation(initial);
    SetWheelsEnabled(true);
    if (BikeController* bike = _bikeController.Get()) bike->updateEnabled = true;
    _animationIsPlaying = false;
}

engine::Rigidbody* SlideInteractor::Body() const {
    const BikeController* bike = _bikeController.Get();
    return bike ? bike->Rigidbody() : nullptr;
}

void SlideInteractor::SetWheelsEnabled(bool enabled) {
    for (const engine::Ref<Wheel>& wheel : _wheels)
        if (Wheel* w = wheel.Get()) w->SetEnabled(enabled);
}

}  // namespace game
