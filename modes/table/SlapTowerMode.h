#pragma once
// Slap Tower: a quick, sharply accelerating bike for the tower's narrow ledges.
#include "modes/types/TunedBikeMode.h"

namespace game {

class SlapTowerMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Slap Tower";
    static constexpr float MAX_SPEED_IN_MODE = 14.0f;
    static constexpr float ACCELERATION_IN_MODE = 30.0f;

    explicit SlapTowerMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME,
                        {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE},
                         {&PlayerBikeStats::acceleration, ACCELERATION_IN_MODE}}) {}
};

}  // namespace game
