#pragma once
// Tung Tung Sahur Escape: a chase with a faster bike, lower jumps and the horror music. The in-mode values replace the
// stats' base values from entry to exit; the bonuses' modifiers keep multiplying them.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayerBikeStats;

class TungTungSahurEscapeMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Tung Tung Sahur Escape";
    static constexpr float MAX_SPEED_IN_MODE = 15.0f;
    static constexpr float JUMP_HEIGHT_IN_MODE = 3.0f;

    /// Keeps the shared bike stats.
    explicit TungTungSahurEscapeMode(PlayerBikeStats& playerBikeStats);

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override;
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

private:
    PlayerBikeStats& _playerBikeStats;
    float _maxSpeedDefault = 0;
    float _jumpHeightDefault = 0;
};

}  // namespace game
