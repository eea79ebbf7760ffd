#pragma once
// 100 Chairs: a faster bike for the race to the seats; the exit starts the background music again.
#include "modes/types/TunedBikeMode.h"

namespace game {

class OneHundredChairsMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "100 Chairs";
    static constexpr float MAX_SPEED_IN_MODE = 16.0f;

    explicit OneHundredChairsMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME, {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE}}) {}

    void OnExitMode() override;
};

}  // namespace game
