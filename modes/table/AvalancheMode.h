#pragma once
// Avalanche: higher jumps to clear the rolling boulders. The in-mode values replace the stats' base values from
// entry to exit; the bonuses' modifiers keep multiplying them.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayerBikeStats;

class AvalancheMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Avalanche";
    static constexpr float JUMP_HEIGHT_IN_MODE = 5.0f;

    /// Keeps the shared bike stats.
    explicit AvalancheMode(PlayerBikeStats& playerBikeStats);

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override;
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

private:
    PlayerBikeStats& _playerBikeStats;
    float _jumpHeightDefault = 0;
};

}  // namespace game
