#pragma once
// The spring bonus's configuration: how much higher the player's bike jumps while it is on.
#include "player/bonuses/BonusConfig.h"

namespace game {

class SpingBonusConfig : public BonusConfig {
    ENGINE_ASSET(SpingBonusConfig)

public:
    /// Multiplier of the jump height.
    float jumpHeightMultiplier = 1;
};

}  // namespace game
