#pragma once
// Which model templates each rider skin uses (in play, knocked out, dancing offer), and the templates a rider
// shows while no skin model is available. Keys are the catalogue's own skin configuration assets.
#include "engine/assets/ScriptableObject.h"
#include "skins/assets/BikeSkinsConfig.h"

namespace game {

class PlatformPlayerSkinsConfig : public engine::ScriptableObject {
    ENGINE_ASSET(PlatformPlayerSkinsConfig)

public:
    SkinModelReferences playerGameplayRefs;
    SkinModelReferences playerRagdollRefs;
    SkinModelReferences playerDancingOfferRefs;
    engine::Ref<engine::GameObject> fallbackPlayerGameplay;
    engine::Ref<engine::GameObject> fallbackPlayerRagdoll;
};

}  // namespace game
