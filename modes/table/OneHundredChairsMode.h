#pragma once
// 100 Chairs: a faster bike for the race to the seats. The in-mode values replace the stats' base values from
// entry to exit; the bonuses' modifiers keep multiplying them.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayerBikeStats;

class OneHundredChairsMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "100 Chairs";
    static constexpr float MAX_SPEED_IN_MODE = 16.0f;

    /// Keeps the shared bike stats.
    explicit OneHundredChairsMode(PlayerBikeStats& playerBikeStats);

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override;
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

private:
    PlayerBikeStats& _playerBikeStats;
    float _maxSpeedDefault = 0;
};

}  // namespace game
