/*
 * Registers the jump height multiplier on top of BonusConfig's fields.
 */
#include "player/bonuses/SpingBonusConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(SpingBonusConfig, FW_BASE(BonusConfig), FW_FIELD(jumpHeightMultiplier))

}  // namespace game
