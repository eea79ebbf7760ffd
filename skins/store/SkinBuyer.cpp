/*
 * Carries out a purchase in the way the skin's type asks for. Coin and ad purchases finish here:
 * both end in CompletePurchase, which grants the skin, and then report the unlock. In-app types
 * start the store's purchase or open the running offer, and these branches do not mark the skin as
 * owned themselves. A missing bank, ad manager or store is logged as an error and leaves the skin
 * as it was.
 */
#include "skins/store/SkinBuyer.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "framework/audio/AudioManager.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/iap/IIAPService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "skins/currency/IMoneyBank.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

SkinBuyer::SkinBuyer(IAdManager* adManager, IMoneyBank* moneyBank, IIAPService* iapService,
                     InfernoOfferService* infernoOffer)
    : _adManager(adManager), _moneyBank(moneyBank), _iapService(iapService), _infernoOffer(infernoOffer) {}

void SkinBuyer::Buy(ISkin* skin, const std::string& sourceTag) {
    if (!skin) return;
    if (skin->IsBought()) {
        engine::Debug::LogError("Can not buy " + skin->Id());
        return;
    }
    switch (skin->PurchaseType()) {
        case PurchaseType::Coin:
            BuyForCoins(skin);
            break;
        case PurchaseType::Ad:
            BuyForAds(skin, sourceTag);
            break;
        case PurchaseType::InAppPack:
            if (_infernoOffer && _infernoOffer->IsOfferActive()) {
                _infernoOffer->ShowOffer();
                break;
            }
            BuyInApp(skin);
            break;
        case PurchaseType::InApp:
            BuyInApp(skin);
            break;
        case PurchaseType::None:
            break;
    }
}

void SkinBuyer::BuyForCoins(ISkin* skin) {
    if (!_moneyBank) {
        engine::Debug::LogError("Can not buy " + skin->Id() + ": there is no money bank");
        return;
    }
    // Too little money ends the attempt without a message; nothing has been spent or granted yet.
    if (!_moneyBank->CanSpendMoney(skin->Price())) return;
    _moneyBank->SpendMoney(skin->Price());
    CompletePurchase(skin);
    SendUnlock(skin, Analytics::CURRENCY);
}

void SkinBuyer::BuyForAds(ISkin* skin, const std::string& sourceTag) {
    if (!_adManager) {
        engine::Debug::LogError("Can not buy " + skin->Id() + ": there is no ad manager");
        return;
    }
    // One call asks for one ad. For a price of 3 the first two rewards only raise the count, and
    // the third grants the skin. The callback may run after this method has returned, so the buyer
    // and the skin must still exist then.
    _adManager->ShowRewarded(
        [this, skin] {
            skin->IncreaseViewedAds();
            // A reward for a skin owned meanwhile (a grant while the ad played) buys nothing twice.
            if (skin->IsBought() || skin->ViewedAds() < skin->Price()) return;
            CompletePurchase(skin);
            SendUnlock(skin, Analytics::ADS);
        },
        "skin_" + sourceTag, nullptr);
}

void SkinBuyer::BuyInApp(ISkin* skin) {
    if (!_iapService) {
        engine::Debug::LogError("Can not buy " + skin->Id() + ": there is no store");
        return;
    }
    _iapService->StartPurchase(skin->ProductId());
}

void SkinBuyer::CompletePurchase(ISkin* skin) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(audio->GetClips().skinPurchase);
    // Ownership is set before onPurchasedEvent, so its listeners already see the skin as bought.
    skin->Buy();
    onPurchasedEvent.Invoke(skin);
}

void SkinBuyer::SendUnlock(const ISkin* skin, const char* unlockType) {
    std::string skinType = engine::EnumName(skin->SkinType());
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char& c : skinType)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Analytics::EventWithParams(
        Analytics::SKIN_UNLOCK,
        {{Analytics::SKIN_TYPE, skinType}, {Analytics::SKIN_NAME, skin->Name()}, {Analytics::UNLOCK_TYPE, unlockType}});
}

}  // namespace game
