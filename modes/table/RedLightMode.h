#pragma once
// Red light, green light: a slower, softer bike, so a stop on red is possible.
#include "modes/types/TunedBikeMode.h"

namespace game {

class RedLightMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Green Light Red Light";
    static constexpr float MAX_SPEED_IN_MODE = 11.0f;
    static constexpr float ACCELERATION_IN_MODE = 7.5f;

    explicit RedLightMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME,
                        {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE},
                         {&PlayerBikeStats::acceleration, ACCELERATION_IN_MODE}}) {}
};

}  // namespace game
