/*
 * Registers the rocket's two multipliers as asset fields on top of BonusConfig's own.
 */
#include "player/bonuses/RocketBonusConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(RocketBonusConfig, FW_BASE(BonusConfig), FW_FIELD(maxSpeedMultiplier),
                  FW_FIELD(accelerationMultiplier))

}  // namespace game
