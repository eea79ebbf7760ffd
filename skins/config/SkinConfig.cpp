/*
 * Registers the skin asset with its seven fields and joins the type's name and the unpadded number
 * into an id.
 */
#include "skins/config/SkinConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(SkinConfig, FW_FIELD(id), FW_FIELD(price), FW_FIELD(spriteReference), FW_FIELD(purchaseType),
                  FW_FIELD(skinType), FW_FIELD(skinName), FW_FIELD(productId))

std::string SkinConfig::GetId() const {
    return engine::EnumName(skinType) + std::to_string(id);
}

}  // namespace game
