/*
 * Draws one shop tile from plain calls and holds no reference to the skin it shows. The setters
 * look up the parts they need and skip the ones that are missing, so a template may lack some. One
 * flag ties two calls together: the purchase type decides which text a later price goes to, so it
 * must be set first.
 */
#include "skins/shop/SkinView.h"

#include "framework/assets/AsyncSpriteImage.h"
#include "monetization/iap/IAPButtonView.h"

namespace game {

FW_REGISTER_COMPONENT(SkinView, FW_FIELD(_buyButton), FW_FIELD(_inAppBuyButton), FW_FIELD(_selectedOutline),
                      FW_FIELD(_shading), FW_FIELD(_skin), FW_FIELD(_currency), FW_FIELD(_priceText),
                      FW_FIELD(_inAppPriceText), FW_FIELD(_skinButton), FW_FIELD(_coinSprite), FW_FIELD(_videoAdSprite),
                      FW_FIELD(_yanSprite), FW_FIELD(_iAPButtonView), FW_FIELD(_subscriptionBadgeRoot),
                      FW_FIELD(_subscriptionBadgeText), FW_FIELD(_isInApp))

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SkinView::SetPurchaseType(PurchaseType type) {
    // Hidden first so that coin, ad and unsold skins end without the store button; the in-app
    // cases turn it on again.
    Show(_inAppBuyButton, false);
    switch (type) {
        case PurchaseType::Coin:
            if (engine::Image* currency = _currency.Get()) currency->SetSprite(_coinSprite.Get());
            break;
        case PurchaseType::Ad:
            if (engine::Image* currency = _currency.Get()) currency->SetSprite(_videoAdSprite.Get());
            break;
        case PurchaseType::InAppPack:
        case PurchaseType::InApp:
            if (IAPButtonView* iap = _iAPButtonView.Get()) iap->SetEnabled(true);
            Show(_inAppBuyButton, true);
            // From here on SetPrice writes to the in-app text; nothing in this class sets the flag
            // back.
            _isInApp = true;
            break;
        case PurchaseType::None:
            break;
    }
}

void SkinView::SetPrice(const std::string& price) {
    engine::Text* text = _isInApp ? _inAppPriceText.Get() : _priceText.Get();
    if (text) text->SetText(price);
}

void SkinView::SetSkinImage(const engine::AssetReferenceSprite& reference) {
    if (AsyncSpriteImage* image = _skin.Get()) image->SetSpriteReference(reference);
}

void SkinView::HideBuyButton() {
    Show(_buyButton, false);
    Show(_inAppBuyButton, false);
    Show(_shading, false);
    if (IAPButtonView* iap = _iAPButtonView.Get()) iap->SetEnabled(false);
    // An owned skin is chosen by clicking the tile itself, so the button must accept clicks
    // whatever state the template left it in.
    if (engine::Button* button = _skinButton.Get()) button->SetInteractable(true);
}

void SkinView::SetSelected(bool selected) {
    Show(_selectedOutline, selected);
}

void SkinView::SetSubscriptionBadge(const std::string& text) {
    Show(_subscriptionBadgeRoot, true);
    if (engine::Text* label = _subscriptionBadgeText.Get()) label->SetText(text);
}

void SkinView::HideSubscriptionBadge() {
    Show(_subscriptionBadgeRoot, false);
}

}  // namespace game
