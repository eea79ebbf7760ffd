#pragma once
// One skin's configuration asset, shared by every user of the asset (stores, the model cache, the shop views).
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "skins/config/PurchaseType.h"
#include "skins/store/SkinType.h"

namespace game {

class SkinConfig : public engine::ScriptableObject {
    ENGINE_ASSET(SkinConfig)

public:
    /// Number within its kind.
    int id = 0;
    /// Coins for a Coin skin, ads to watch for an Ad skin; no meaning otherwise.
    int price = 0;
    /// The shop icon.
    engine::AssetReferenceSprite spriteReference;
    PurchaseType purchaseType = PurchaseType::None;
    SkinType skinType = SkinType::Bike;
    /// Display and analytics name.
    std::string skinName;
    /// Store product of an InApp or InAppPack skin.
    std::string productId;

    /// The skin id: the kind's name and the number ("Bike7").
    std::string GetId() const;
    /// Does nothing.
    void Update() {}
};

}  // namespace game
