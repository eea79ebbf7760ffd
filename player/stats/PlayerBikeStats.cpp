#include "player/stats/PlayerBikeStats.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Keyframe.h"
#include "player/stats/BikeStatsConfig.h"
#include "player/stats/BikeStatsData.h"
#include "telemetry/remoteconfig/IRemoteConfig.h"

namespace game {

namespace {

// The value at full reversal: the first key becomes a flat key at dot -1.
void ReplaceReversalKey(engine::AnimationCurve& curve, float value) {
    const engine::Keyframe key(-1.0f, value, 0.0f, 0.0f);
    if (curve.length() == 0)
        curve.AddKey(key);
    else
        curve.MoveKey(0, key);
}

}  // namespace

PlayerBikeStats::PlayerBikeStats(IRemoteConfig& remoteConfig) : _remoteConfig(remoteConfig) {}

void PlayerBikeStats::Initialize() {
    // The asset type is named only by its file, so keep its registration in the program.
    engine::ComponentRegistry::Link<BikeStatsConfig>();
    BikeStatsConfig* config = engine::Resources::Load<BikeStatsConfig>(CONFIG_PATH);
    if (!config) {
        engine::Debug::LogError(std::string("PlayerBikeStats: no BikeStatsConfig asset at \"") + CONFIG_PATH +
                                "\"; the bikes run on built-in stats");
        // Kept by the object store for the run, like a loaded asset, so the curves always have an owner.
        config = engine::ScriptableObject::CreateInstance<BikeStatsConfig>();
    }
    maxSpeed = Stat(config->maxSpeed);
    acceleration = Stat(config->acceleration);
    jumpHeight = Stat(config->jumpHeight);
    speedPercentageDenominator = 0;
    _accelerationFactorFromDot = &config->accelerationFactorFromDot;
    _maxAccelerationForceFactorFromDot = &config->maxAccelerationForceFactorFromDot;

    if (_remoteConfig.IsLoaded()) {
        UpdateFromConfig();
    } else {
        _remoteConfig.Loaded.Add(_lifetime, [this] { UpdateFromConfig(); });
    }
    onInitialized.Invoke();
}

void PlayerBikeStats::SetAccelerationFactorFromDot(engine::AnimationCurve* curve) {
    _accelerationFactorFromDot = curve ? curve : &_flatCurve;
}

void PlayerBikeStats::SetMaxAccelerationForceFactorFromDot(engine::AnimationCurve* curve) {
    _maxAccelerationForceFactorFromDot = curve ? curve : &_flatCurve;
}

void PlayerBikeStats::UpdateFromConfig() {
    BikeStatsData data;
    try {
        const std::string text = _remoteConfig.GetString(STATS_KEY);
        if (text.empty()) return;
        data = engine::FromJson<BikeStatsData>(text);
    } catch (const std::exception& e) {
        // A bad server value must not cost the player a working bike: the built-in stats stay.
        engine::Debug::LogWarning(std::string("PlayerBikeStats: the remote \"") + STATS_KEY +
                                  "\" value is not a stats object (" + e.what() + "); the built-in stats stay");
        return;
    }
    if (data.maxSpeed != 0) maxSpeed.ChangeBaseValue(data.maxSpeed);
    if (data.accel != 0) acceleration.ChangeBaseValue(data.accel);
    if (data.accelFactorDot != 0) ReplaceReversalKey(*_accelerationFactorFromDot, data.accelFactorDot);
    if (data.maxAccelFactorDot != 0) ReplaceReversalKey(*_maxAccelerationForceFactorFromDot, data.maxAccelFactorDot);
}

}  // namespace game
