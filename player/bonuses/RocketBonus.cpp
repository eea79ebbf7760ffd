/*
 * Applies the rocket bonus in two separate ways: the scene part goes through the holder to the
 * rocket interactor, the stat part writes a speed and an acceleration modifier under one key. Each
 * stat change first stops the tweens of the one before.
 */
#include "player/bonuses/RocketBonus.h"

#include "engine/tween/DOTween.h"
#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/bonuses/RocketBonusConfig.h"
#include "player/bonuses/RocketBonusInteractor.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

namespace {

// Starts from the modifier's present value, so a change of direction midway does not jump:
// switched off at 1.25 on the way to 1.5, it eases from 1.25 to 1. The stat is held by reference
// and must outlive the tween.
engine::Tween TweenModifier(Stat& stat, float to) {
    return engine::DOTween::To([&stat] { return stat.GetModifier(RocketBonus::MODIFIER_KEY); },
                               [&stat](float v) { stat.SetModifier(RocketBonus::MODIFIER_KEY, v); }, to,
                               RocketBonus::TWEEN_DURATION);
}

}  // namespace

RocketBonus::RocketBonus(RocketBonusConfig& config, PlayerService* playerService, PlayerBikeStats& bikeStats)
    : Bonus(config, playerService), _rocketConfig(config), _bikeStats(bikeStats) {}

RocketBonus::~RocketBonus() {
    KillTweens();
}

void RocketBonus::UpdateViewState() {
    if (!Active()) return;
    if (BonusInteractorsHolder* holder = Holder()) SwitchSceneEffect(*holder, true);
}

void RocketBonus::SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) {
    if (RocketBonusInteractor* interactor = holder.RocketBonusInteractor()) interactor->SwitchBonusEffect(active);
}

void RocketBonus::ApplyStats(bool active, bool instant) {
    // Needed for the instant case too, where a running tween would overwrite the value just set.
    KillTweens();
    const float speed = active ? _rocketConfig.maxSpeedMultiplier : 1.0f;
    const float acceleration = active ? _rocketConfig.accelerationMultiplier : 1.0f;
    if (instant) {
        _bikeStats.maxSpeed.SetModifier(MODIFIER_KEY, speed);
        _bikeStats.acceleration.SetModifier(MODIFIER_KEY, acceleration);
        return;
    }
    _maxSpeedTween = TweenModifier(_bikeStats.maxSpeed, speed);
    _accelerationTween = TweenModifier(_bikeStats.acceleration, acceleration);
}

void RocketBonus::KillTweens() {
    // The library is gone once the application has shut down, and its tweens with it.
    if (!engine::DOTween::IsAlive()) return;
    _maxSpeedTween.Kill();
    _accelerationTween.Kill();
}

}  // namespace game
