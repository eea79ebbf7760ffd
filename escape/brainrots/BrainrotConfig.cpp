/*
 * Registers the asset's content fields, leaving out the runtime-only _sprite.
 */
#include "escape/brainrots/BrainrotConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(BrainrotConfig, FW_FIELD(_id), FW_FIELD(_spriteReference), FW_FIELD(_rarity))

}  // namespace game
