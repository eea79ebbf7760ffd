#pragma once
// The stats one bike drives with, read from the shared PlayerBikeStats service. The player's bike reads the
// modified values (bonuses and upgrades count); a bot's bike reads the base values a mode sets, no modifiers, and
// always divides its speed percentage by its own max speed.
//
// Without the service (a scene opened outside the start-up) every value reads 0 and the curves read flat 1, and
// the bike stands still rather than failing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class PlayerBikeStats;

class BikeStatsComponent : public engine::Component {
    ENGINE_COMPONENT(BikeStatsComponent)

public:
    /// Fetches the stats service.
    void Awake() override;

    ///@name Stats of this bike
    /// Top speed (m/s).
    float MaxSpeed() const;
    /// Ramp of the goal velocity (m/s²).
    float Acceleration() const;
    /// Height a jump reaches (m).
    float JumpHeight() const;
    /// 0 to 1: how directly the goal velocity follows the target.
    float Responsiveness() const;
    /// What the speed percentage divides by when above 0 (the player's bike only; 0 on bots).
    float SpeedPercentageDenominator() const;
    /// Acceleration factor by the dot of move and goal direction.
    const engine::AnimationCurve& AccelerationFactorFromDot() const;
    /// Force-limit factor by the dot of move and goal direction.
    const engine::AnimationCurve& MaxAccelerationForceFactorFromDot() const;

    /// True on the player's bike (set on the template).
    bool IsPlayer() const { return _isPlayer; }

private:
    bool _isPlayer = false;
    PlayerBikeStats* _playerStats = nullptr;  // a service: lives for the whole run
};

}  // namespace game
