#pragma once
// Red light, green light: a slower, softer bike, so a stop on red is possible. The in-mode values replace the stats'
// base values from entry to exit; the bonuses' modifiers keep multiplying them.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayerBikeStats;

class RedLightMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Green Light Red Light";
    static constexpr float MAX_SPEED_IN_MODE = 11.0f;
    static constexpr float ACCELERATION_IN_MODE = 7.5f;

    /// Keeps the shared bike stats.
    explicit RedLightMode(PlayerBikeStats& playerBikeStats);

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override;
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

private:
    PlayerBikeStats& _playerBikeStats;
    float _maxSpeedDefault = 0;
    float _accelerationDefault = 0;
};

}  // namespace game
