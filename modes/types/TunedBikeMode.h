#pragma once
// A mode that plays with its own bike tuning: from entry to exit its values replace the stats' base values, and the
// bonuses' modifiers keep multiplying them. The base values in force at entry are what the exit gives back.
#include <initializer_list>
#include <string>
#include <vector>

#include "modes/types/IGameMode.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

class TunedBikeMode : public IGameMode {
public:
    /// One stat the mode sets, and its value in the mode.
    struct Tuning {
        Stat PlayerBikeStats::*stat;
        float valueInMode;
    };

    std::string GetSceneName() override { return _sceneName; }
    void PrepareEnterMode() override {}
    /// Keeps each tuned stat's base value and sets the mode's.
    void OnEnterMode() override;
    /// Gives back the base values kept at entry.
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

protected:
    TunedBikeMode(PlayerBikeStats& playerBikeStats, std::string sceneName, std::initializer_list<Tuning> tunings);

    PlayerBikeStats& _playerBikeStats;

private:
    std::string _sceneName;
    std::vector<Tuning> _tunings;
    std::vector<float> _defaults;
};

}  // namespace game
