/*
 * Registers the catalogue asset with its one field, the skin list.
 */
#include "skins/config/SkinConfigsCatalog.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(SkinConfigsCatalog, FW_FIELD(_configs))

}  // namespace game
