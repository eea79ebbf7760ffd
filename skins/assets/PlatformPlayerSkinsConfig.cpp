/*
 * Registers the rider model asset in the same way as the bike one, with its own five fields.
 */
#include "skins/assets/PlatformPlayerSkinsConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(PlatformPlayerSkinsConfig, FW_FIELD(playerGameplayRefs), FW_FIELD(playerRagdollRefs),
                  FW_FIELD(playerDancingOfferRefs), FW_FIELD(fallbackPlayerGameplay), FW_FIELD(fallbackPlayerRagdoll))

}  // namespace game
