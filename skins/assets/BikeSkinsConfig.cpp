/*
 * Registers the bike model asset with three reference maps and two fallback templates, each listed
 * by field name.
 */
#include "skins/assets/BikeSkinsConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(BikeSkinsConfig, FW_FIELD(bikeGameplayPrefabs), FW_FIELD(bikeRagdollPrefabs),
                  FW_FIELD(bikePickupOfferRefs), FW_FIELD(fallbackBikeGameplay), FW_FIELD(fallbackBikeRagdoll))

}  // namespace game
