#pragma once
// How a store obtains a skin, by its purchase type: coins, counted rewarded ads, the pack offer or a store
// purchase. A purchase completed here plays the skin-purchase sound, owns the skin and raises onPurchasedEvent
// (the store selects it). Store purchases are granted later by the purchase handling, not here.
//
// The ad reward callback captures only the buyer and the skin, which live as long as the store, so a reward
// earned after the shop closed still counts.
#include <string>

#include "engine/core/Event.h"
#include "skins/store/ISkin.h"

namespace game {

class IAdManager;
class IIAPService;
class IMoneyBank;
class InfernoOfferService;

class SkinBuyer {
public:
    /// The services may be null where the start-up has none: purchases of that kind then log and do nothing.
    SkinBuyer(IAdManager* adManager, IMoneyBank* moneyBank, IIAPService* iapService, InfernoOfferService* infernoOffer);

    /// Raised with each skin bought here.
    engine::Event<ISkin*> onPurchasedEvent;

    /// Buys the skin the way its purchase type says; an owned skin is refused with an error.
    void Buy(ISkin* skin, const std::string& sourceTag);

private:
    void BuyForCoins(ISkin* skin);
    void BuyForAds(ISkin* skin, const std::string& sourceTag);
    void BuyInApp(ISkin* skin);
    void CompletePurchase(ISkin* skin);
    static void SendUnlock(const ISkin* skin, const char* unlockType);

    IAdManager* _adManager;
    IMoneyBank* _moneyBank;
    IIAPService* _iapService;
    InfernoOfferService* _infernoOffer;
};

}  // namespace game
