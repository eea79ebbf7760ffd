/*
 * Registers the catalogue as an asset type with configs as its field.
 */
#include "modes/unlocking/GameModeConfigsCatalog.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(GameModeConfigsCatalog, FW_FIELD(configs))

}  // namespace game
