#pragma once
// Jump Rope: a slow bike on the small field around the rope.
#include "modes/types/TunedBikeMode.h"

namespace game {

class JumpRopeMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Jump Rope";
    static constexpr float MAX_SPEED_IN_MODE = 8.0f;
    static constexpr float ACCELERATION_IN_MODE = 8.0f;

    explicit JumpRopeMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME,
                        {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE},
                         {&PlayerBikeStats::acceleration, ACCELERATION_IN_MODE}}) {}
};

}  // namespace game
