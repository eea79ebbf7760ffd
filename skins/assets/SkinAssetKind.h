#pragma once
// The six skin model kinds: in play, knocked out and offer showcase, for rider and bike skins.
#include "engine/data/EnumNames.h"

namespace game {

enum class SkinAssetKind {
    PlayerGameplay = 0,
    PlayerRagdoll = 1,
    BikeGameplay = 2,
    BikeRagdoll = 3,
    PlayerDancingOffer = 4,
    BikePickupOffer = 5,
};

FW_ENUM_NAMES(SkinAssetKind, PlayerGameplay, PlayerRagdoll, BikeGameplay, BikeRagdoll, PlayerDancingOffer,
              BikePickupOffer)

}  // namespace game
