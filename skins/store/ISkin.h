#pragma once
// One skin of a store as the rest of the game sees it: what it costs, whether it is owned, how many of its ads
// were watched. Selection belongs to the store (ISkinStore::GetSelectedSkin), not to the skin.
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/core/Event.h"
#include "skins/config/PurchaseType.h"
#include "skins/store/SkinType.h"

namespace game {

class ISkin {
public:
    virtual ~ISkin() = default;

    /// Raised when the skin becomes owned, and when it is taken away again.
    engine::Event<> onBoughtEvent;
    /// Raised after a counted ad view that does not yet complete the price.
    engine::Event<> onAdViewed;

    ///@name What the skin is
    /// The skin id ("Bike7").
    virtual const std::string& Id() const = 0;
    virtual const std::string& ProductId() const = 0;
    virtual const std::string& Name() const = 0;
    /// Coins for a Coin skin, ads to watch for an Ad skin.
    virtual int Price() const = 0;
    virtual const engine::AssetReferenceSprite& SpriteReference() const = 0;
    virtual game::PurchaseType PurchaseType() const = 0;
    virtual game::SkinType SkinType() const = 0;

    ///@name State
    virtual int ViewedAds() const = 0;
    virtual bool IsBought() const = 0;
    /// Never set: the store keeps the selection.
    virtual bool Selected() const = 0;

    ///@name Changes
    /// Owned, raising onBoughtEvent.
    virtual void Buy() = 0;
    /// Owned, raising onBoughtEvent (a grant: no price).
    virtual void GetForFree() = 0;
    /// Counts one watched ad (Ad skins only).
    virtual void IncreaseViewedAds() = 0;
    /// Restores a saved state, raising nothing; an Ad skin whose ads cover its price becomes owned.
    virtual void Setup(bool isBought, int viewedAds) = 0;
    /// Not owned any more (the ad count stays), raising onBoughtEvent.
    virtual void Remove() = 0;
};

}  // namespace game
