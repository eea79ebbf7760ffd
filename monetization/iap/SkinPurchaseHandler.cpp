/*
 * Connects store purchases to the skin catalogues. The constructor fills a product id lookup from
 * both stores and registers one callback for each in-app skin; a purchase then goes from product
 * id to skin, and on to the store that owns that type of skin.
 */
#include "monetization/iap/SkinPurchaseHandler.h"

#include <cctype>

#include "framework/audio/AudioManager.h"
#include "monetization/iap/PurchaseEventManager.h"
#include "skins/store/SkinManager.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

SkinPurchaseHandler::SkinPurchaseHandler(PurchaseEventManager& purchaseEventManager, SkinManager& skinManager)
    : _purchaseEventManager(purchaseEventManager), _skinManager(skinManager) {
    ISkinStore& bikes = *_skinManager.GetManager(SkinType::Bike);
    ISkinStore& riders = *_skinManager.GetManager(SkinType::Player);
    // The lookup is filled before any callback is registered, so a purchase delivered during
    // registration can already find its skin.
    _skinIdMapper.RegisterSkins(bikes.GetAllSkins());
    _skinIdMapper.RegisterSkins(riders.GetAllSkins());

    for (PurchaseType type : {PurchaseType::InApp, PurchaseType::InAppPack})
        for (ISkinStore* store : {&bikes, &riders})
            for (ISkin* skin : store->GetSkinsByPurchaseType(type))
                _purchaseEventManager.RegisterHandler(skin->ProductId(), _lifetime, this,
                                                      &SkinPurchaseHandler::OnSkinIAPPurchased);
}

void SkinPurchaseHandler::OnSkinIAPPurchased(const std::string& productId) {
    ISkin* skin = _skinIdMapper.GetSkinId(productId);
    // An id without a skin ends here, before any sound, grant or report.
    if (!skin) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().skinPurchase, 1.0f, SoundChanel::First);
    // Bought first, so the skin is already owned when the store selects it.
    skin->Buy();
    if (ISkinStore* store = _skinManager.GetManager(skin->SkinType())) store->Select(skin);

    // The type is reported in lower case, so Bike becomes bike. The cast to unsigned char is
    // needed because tolower is undefined for negative char values.
    std::string skinType = engine::EnumName(skin->SkinType());
    for (char& c : skinType)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Analytics::EventWithParams(Analytics::SKIN_UNLOCK, {{Analytics::SKIN_TYPE, skinType},
                                                        {Analytics::SKIN_NAME, skin->Name()},
                                                        {Analytics::UNLOCK_TYPE, Analytics::INAAP}});
}

}  // namespace game
