#pragma once
// Jump Rope: a slow bike on the small field around the rope. The in-mode values replace the stats' base values from
// entry to exit; the bonuses' modifiers keep multiplying them.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayerBikeStats;

class JumpRopeMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Jump Rope";
    static constexpr float MAX_SPEED_IN_MODE = 8.0f;
    static constexpr float ACCELERATION_IN_MODE = 8.0f;

    /// Keeps the shared bike stats.
    explicit JumpRopeMode(PlayerBikeStats& playerBikeStats);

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
