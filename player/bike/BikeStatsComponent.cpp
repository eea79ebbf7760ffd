/*
 * Answers stat queries straight from the shared service, so a change there shows at the next call.
 * Awake looks the service up once and keeps the pointer; the getters test it, and several then
 * choose by the player flag.
 */
#include "player/bike/BikeStatsComponent.h"

#include "engine/core/Debug.h"
#include "framework/startup/ServiceLocator.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

FW_REGISTER_COMPONENT(BikeStatsComponent, FW_FIELD(_isPlayer))

namespace {
const engine::AnimationCurve& FlatCurve() {
    // Spans the full range of a dot product, -1 to 1, at factor 1. It is static because the
    // getters return a reference that must outlive the call.
    static const engine::AnimationCurve flat = engine::AnimationCurve::Constant(-1, 1, 1);
    return flat;
}
}  // namespace

void BikeStatsComponent::Awake() {
    if (ServiceLocator::HasService<PlayerBikeStats>())
        _playerStats = &ServiceLocator::GetService<PlayerBikeStats>();
    else
        engine::Debug::LogError("BikeStatsComponent: no PlayerBikeStats service; the bike has no stats", this);
}

float BikeStatsComponent::MaxSpeed() const {
    if (!_playerStats) return 0;
    return _isPlayer ? _playerStats->maxSpeed.Value() : _playerStats->maxSpeed.BaseValue();
}

float BikeStatsComponent::Acceleration() const {
    if (!_playerStats) return 0;
    return _isPlayer ? _playerStats->acceleration.Value() : _playerStats->acceleration.BaseValue();
}

float BikeStatsComponent::JumpHeight() const {
    if (!_playerStats) return 0;
    return _isPlayer ? _playerStats->jumpHeight.Value() : _playerStats->jumpHeight.BaseValue();
}

float BikeStatsComponent::Responsiveness() const {
    // No split between player and bot here: this is a plain number without modifiers.
    return _playerStats ? _playerStats->responsiveness : 0;
}

float BikeStatsComponent::SpeedPercentageDenominator() const {
    // 0 covers both a bot's bike and a missing service, so callers need only one test.
    return _playerStats && _isPlayer ? _playerStats->speedPercentageDenominator : 0;
}

const engine::AnimationCurve& BikeStatsComponent::AccelerationFactorFromDot() const {
    return _playerStats ? *_playerStats->AccelerationFactorFromDot() : FlatCurve();
}

const engine::AnimationCurve& BikeStatsComponent::MaxAccelerationForceFactorFromDot() const {
    return _playerStats ? *_playerStats->MaxAccelerationForceFactorFromDot() : FlatCurve();
}

}  // namespace game
