/*
 * Tracks each runner whose colliders are in the sand and, every physics step, sinks it, slows it
 * and weakens its jump until it dies at the death depth. The trigger callbacks count a runner's
 * colliders: the first one in creates its state and switches its wheels off, the last one out
 * restores it. FixedUpdate walks the tracked bikes and passes the living ones to Sink. States and
 * bikes are kept in two lists with the same order, so an index found in one is valid in the other.
 */
#include "modes/levelobjects/QuicksandZone.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(QuicksandZone, FW_FIELD(_sinkSpeed), FW_FIELD(_weakJumpDepthThreshold), FW_FIELD(_weakJumpForce),
                      FW_FIELD(_movementSlowFactor), FW_FIELD(_deathDepth))

void QuicksandZone::Awake() {
    _collider = GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = _collider.Get()) box->SetIsTrigger(true);
    // Reserved up front so that entries and steps need not grow these lists during play.
    _playerStates->reserve(BUFFER_CAPACITY);
    _bikesInside->reserve(BUFFER_CAPACITY);
    _statesBuffer.reserve(BUFFER_CAPACITY);
    ComputeSurface();
}

void QuicksandZone::ComputeSurface() {
    engine::Transform* transform = GetTransform();
    // Cleared so that FixedUpdate recomputes the surface only after the next move.
    transform->hasChanged = false;
    const engine::BoxCollider* box = _collider.Get();
    if (!box) {
        _surfaceY = transform->GetPosition().y;
        return;
    }
    // The box's top in world space: a centre at y = -2, a height of 4 and a scale of 1 give -2 + 2
    // = 0.
    _surfaceY = transform->TransformPoint(box->GetCenter()).y + box->GetSize().y / 2 * transform->GetLossyScale().y;
}

// Returns the list's size when the bike is not tracked; callers compare against that before using
// the index.
size_t QuicksandZone::Find(const BikeController* bike) const {
    const engine::Ref<BikeController> key(bike);
    for (size_t i = 0; i < _playerStates->size(); ++i)
        if ((*_playerStates)[i].bike == key) return i;
    return _playerStates->size();
}

// The pointer belongs to the zone's entry, so it should not be kept after the runner has left or
// died.
const QuicksandPlayerState* QuicksandZone::StateOf(const BikeController* bike) const {
    const size_t at = Find(bike);
    return at == _playerStates->size() ? nullptr : (*_playerStates)[at].state.get();
}

void QuicksandZone::OnTriggerEnter(engine::Collider& other) {
    BikeController* bike = RunnerLookup::FindRunner(other);
    if (!bike) return;
    const size_t at = Find(bike);
    if (at != _playerStates->size()) {
        // Another collider of a runner already inside: only the count goes up, so its state and
        // surface height stay from the first entry.
        ++(*_playerStates)[at].colliders;
        return;
    }
    DangerZoneDetector* detector = bike->GetComponent<DangerZoneDetector>();
    // A runner without a life state is not tracked; its later exits find no entry and do nothing.
    if (!detector) return;
    _wheelsBuffer.clear();
    bike->GetGameObject()->GetComponentsInChildren<Wheel>(_wheelsBuffer, true);
    auto state = std::make_shared<QuicksandPlayerState>();
    state->Initialize(bike, detector, _wheelsBuffer, _surfaceY);
    state->SetWheelsEnabled(false);
    _playerStates->push_back({engine::Ref<BikeController>(bike), 1, std::move(state)});
    // Has to go with the push above, to keep both lists at the same length and order.
    _bikesInside->emplace_back(bike);
}

void QuicksandZone::OnTriggerExit(engine::Collider& other) {
    BikeController* bike = RunnerLookup::FindRunner(other);
    if (!bike) return;
    const size_t at = Find(bike);
    if (at == _playerStates->size()) return;
    // A runner with three colliders inside is released only at the third exit, not when the first
    // part leaves the sand.
    if (--(*_playerStates)[at].colliders <= 0) RemovePlayer(bike);
}

// Does nothing for a bike that is not tracked, so a removal by death and a later trigger exit can
// both call it.
void QuicksandZone::RemovePlayer(const BikeController* bike) {
    const size_t at = Find(bike);
    if (at == _playerStates->size()) return;
    (*_playerStates)[at].state->Reset();
    // Both lists lose the same index, after Reset has given the bike its wheels and multipliers
    // back.
    _playerStates->erase(_playerStates->begin() + std::ptrdiff_t(at));
    _bikesInside->erase(_bikesInside->begin() + std::ptrdiff_t(at));
}

void QuicksandZone::FixedUpdate() {
    if (GetTransform()->hasChanged) ComputeSurface();
    // Over a copy: a death can take the runner out of the list mid-walk.
    _statesBuffer.assign(_bikesInside->begin(), _bikesInside->end());
    for (const engine::Ref<BikeController>& key : _statesBuffer) {
        // Looked up again for each bike, since a removal earlier in the walk shifts the indices.
        const size_t at = Find(key.Get());
        if (!key || at == _playerStates->size()) continue;
        QuicksandPlayerState& state = *(*_playerStates)[at].state;
        const DangerZoneDetector* detector = state.DangerZoneDetector.Get();
        // A dead runner stays tracked until its colliders leave, but is no longer sunk or killed
        // again.
        if (!detector || !detector->isAlive()) continue;
        Sink(state);
    }
}

// Depth drives everything here. With a slow factor of 0.2, a depth of 0.5 gives a speed multiplier
// of 1 - 0.5 * 0.8 = 0.6, and it reaches 0 at a depth of 1.25.
void QuicksandZone::Sink(QuicksandPlayerState& state) {
    BikeController* bike = state.Bike.Get();
    const float depth = std::max(0.0f, _surfaceY - bike->GetTransform()->GetPosition().y);
    engine::Rigidbody* body = bike->Rigidbody();
    if (body && bike->IsGrounded()) {
        const float mass = body->GetMass();
        const float dt = engine::Time::fixedDeltaTime();
        // Cancels gravity for this step, so the force below alone decides the sinking speed.
        body->AddForce(engine::Vector3(0, mass * -engine::Physics::gravity().y, 0), engine::ForceMode::Force);
        // Brings the vertical speed to -_sinkSpeed within one step. With mass 2, sink speed 0.5, a
        // fall at -3 and a step of 0.02, the force is 2 * 2.5 / 0.02 = 250, which adds 2.5 and
        // leaves -0.5.
        body->AddForce(engine::Vector3(0, mass * (-_sinkSpeed - body->GetVelocity().y) / dt, 0),
                       engine::ForceMode::Force);
    }
    // Deep in the sand the bike crawls to a stop; it never drives backwards.
    bike->SetSpeedMultiplier(std::max(0.0f, 1 - depth * (1 - _movementSlowFactor)));
    const bool weak = depth >= _weakJumpDepthThreshold;
    // The bike's own multiplier serves as the memory of the last step, so it has to be read before
    // it is set below.
    const bool wasWeak = bike->GetJumpMultiplier() == _weakJumpForce;
    bike->SetJumpMultiplier(weak ? _weakJumpForce : 1);
    // Once when the jump goes weak, not every step: the line would flood the log and allocate in the step.
    if (weak && !wasWeak) engine::Debug::Log(engine::Format("WeakJump {0}", depth));
    if (depth >= _deathDepth) {
        if (DangerZoneDetector* detector = state.DangerZoneDetector.Get()) detector->Die();
        // Resets the bike and drops its entry, which may destroy `state`, so nothing may use
        // `state` after this. If the death has already removed the runner, this call finds
        // nothing.
        RemovePlayer(bike);
    }
}

}  // namespace game
