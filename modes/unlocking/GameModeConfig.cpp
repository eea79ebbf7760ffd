/*
 * Registers the mode entry as an asset type with its four loadable fields.
 */
#include "modes/unlocking/GameModeConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(GameModeConfig, FW_FIELD(gameMode), FW_FIELD(isPaid), FW_FIELD(productId),
                  FW_FIELD(defaultUnlockSeconds))

}  // namespace game
