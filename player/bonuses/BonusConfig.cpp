/*
 * Registers BonusConfig as an asset type with its three fields.
 */
#include "player/bonuses/BonusConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(BonusConfig, FW_FIELD(sprite), FW_FIELD(bonusTag), FW_FIELD(ProductId))

}  // namespace game
