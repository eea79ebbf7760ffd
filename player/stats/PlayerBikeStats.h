#pragma once
// The bike stats every bike in every scene reads: max speed, acceleration and jump height as Stats whose base
// values modes set and whose modifiers bonuses and upgrades set, plus the mode's responsiveness and speed
// denominator and the two factor curves. Built-in values come from the "BikeStatsConfig" asset; the remote
// "bike_stats" value may replace some of them once the remote configuration is loaded.
//
// The curves are the asset's own objects (the asset is kept for the whole run), shared by every bike: a remote
// replacement of their first key shows on all of them.
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/math/AnimationCurve.h"
#include "framework/startup/IGameService.h"
#include "player/stats/Stat.h"

namespace game {

class IRemoteConfig;

class PlayerBikeStats : public IGameService {
public:
    /// Remote key of the stats override.
    static constexpr const char* STATS_KEY = "bike_stats";
    /// Resource path of the built-in stats.
    static constexpr const char* CONFIG_PATH = "BikeStatsConfig";

    /// Keeps the remote configuration; the stats read 0 until Initialize.
    explicit PlayerBikeStats(IRemoteConfig& remoteConfig);

    /// Loads the built-in stats, applies the remote override now or once the remote values arrive, then reports
    /// ready. A missing asset is logged and the class defaults of BikeStatsConfig stand in.
    void Initialize() override;

    ///@name Stats
    Stat maxSpeed{0};
    Stat acceleration{0};
    Stat jumpHeight{0};
    /// 0 until a mode sets it: 0 ramps the goal velocity and limits the force, 1 tracks the target at once.
    float responsiveness = 0;
    /// What MaxHorizontalSpeedPercentage divides by; 0 means the max speed.
    float speedPercentageDenominator = 0;

    ///@name Factor curves over the dot of move and goal direction (never null; a flat 1 before Initialize)
    engine::AnimationCurve* AccelerationFactorFromDot() const { return _accelerationFactorFromDot; }
    /// Points the bikes at another curve, which the caller keeps alive; null goes back to the flat curve.
    void SetAccelerationFactorFromDot(engine::AnimationCurve* curve);
    engine::AnimationCurve* MaxAccelerationForceFactorFromDot() const { return _maxAccelerationForceFactorFromDot; }
    /// Points the bikes at another curve, which the caller keeps alive; null goes back to the flat curve.
    void SetMaxAccelerationForceFactorFromDot(engine::AnimationCurve* curve);

private:
    /// Applies the remote "bike_stats" value: its non-zero fields replace built-in values.
    void UpdateFromConfig();

    IRemoteConfig& _remoteConfig;
    engine::AnimationCurve _flatCurve = engine::AnimationCurve::Constant(-1, 1, 1);
    engine::AnimationCurve* _accelerationFactorFromDot = &_flatCurve;
    engine::AnimationCurve* _maxAccelerationForceFactorFromDot = &_flatCurve;
    // The remote Loaded handler is bound to it, so an event raised after this service is gone does nothing.
    engine::Lifetime _lifetime;
};

}  // namespace game
