#pragma once
// Which model templates each bike skin uses (in play, knocked out, offer pickup), and the templates a bike shows
// while no skin model is available. Keys are the catalogue's own skin configuration assets.
#include "engine/assets/AssetReference.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SerializableDictionary.h"
#include "skins/config/SkinConfig.h"

namespace game {

/// A skin's model reference, by configuration asset.
using SkinModelReferences = engine::SerializableDictionary<engine::Ref<SkinConfig>, engine::AssetReferenceGameObject>;

class BikeSkinsConfig : public engine::ScriptableObject {
    ENGINE_ASSET(BikeSkinsConfig)

public:
    SkinModelReferences bikeGameplayPrefabs;
    SkinModelReferences bikeRagdollPrefabs;
    SkinModelReferences bikePickupOfferRefs;
    engine::Ref<engine::GameObject> fallbackBikeGameplay;
    engine::Ref<engine::GameObject> fallbackBikeRagdoll;
};

}  // namespace game
