#pragma once
// The rocket bonus's configuration: how much the player's top speed and acceleration grow while it is on.
#include "player/bonuses/BonusConfig.h"

namespace game {

class RocketBonusConfig : public BonusConfig {
    ENGINE_ASSET(RocketBonusConfig)

public:
    /// Multiplier of the top speed.
    float maxSpeedMultiplier = 1;
    /// Multiplier of the acceleration.
    float accelerationMultiplier = 1;
};

}  // namespace game
