/*
 * Ties one product's shop entry to the store's events. Awake subscribes, and fills the view at
 * once or on the ready event; a tap raises the wait mark and starts the purchase, and the answer
 * comes back through GiveValue or OnPurchaseFailed. These events carry the id of whichever product
 * they concern, so both handlers compare it with _productId. OnDestroy undoes the subscriptions.
 */
#include "monetization/iap/ShopItem.h"

#include "engine/core/GameObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

FW_REGISTER_COMPONENT(ShopItem, FW_FIELD(_productId), FW_FIELD(_button), FW_FIELD(_price), FW_FIELD(_waitPrice),
                      FW_FIELD(_soldObject), FW_FIELD(_purchaseWaitObject), FW_FIELD(_hideIfBought),
                      FW_METHOD(OnBuyBottonClicked))

namespace {
constexpr const char* NO_ADS = "no_ads";
constexpr const char* PACK_1 = "pack_1";
}  // namespace

void ShopItem::Awake() {
    if (!ServiceLocator::HasService<IIAPService>()) return;
    IIAPService* store = &ServiceLocator::GetService<IIAPService>();
    _iapService = store;
    if (store->IsReady())
        UpdateView();
    else
        store->OnReady.Add(this, &ShopItem::UpdateView);
    store->OnPurchaseProcess.Add(this, &ShopItem::GiveValue);
    store->OnPurchaseFailed.Add(this, &ShopItem::OnPurchaseFailed);
}

void ShopItem::OnDestroy() {
    IIAPService* store = *_iapService;
    if (!store) return;
    store->OnReady.Remove(this, &ShopItem::UpdateView);
    store->OnPurchaseProcess.Remove(this, &ShopItem::GiveValue);
    store->OnPurchaseFailed.Remove(this, &ShopItem::OnPurchaseFailed);
}

void ShopItem::UpdateView() {
    IIAPService* store = *_iapService;
    if (!store) return;
    // A product already owned at the first update gets no click handler, so an entry that stays
    // visible with its sold mark starts no purchase when tapped.
    if (store->ProductIsBought(_productId)) {
        MarkBought();
    } else if (engine::Button* button = _button.Get(); button && !*_buyBound) {
        // Bound once: a second ready event must not make one tap buy twice.
        button->onClick.Add(this, &ShopItem::OnBuyBottonClicked);
        _buyBound = true;
    }
    SetActive(_waitPrice, false);
    if (engine::Text* price = _price.Get()) {
        price->GetGameObject()->SetActive(true);
        price->SetText(store->GetPrice(_productId));
    }
}

void ShopItem::OnBuyBottonClicked() {
    IIAPService* store = *_iapService;
    if (!store) return;
    // The mark goes up before the store is called, so an answer given inside StartPurchase can
    // still take it down.
    SetActive(_purchaseWaitObject, true);
    store->StartPurchase(_productId);
    Analytics::EventWithParam(Analytics::INAPP_SHOP_CLICK, Analytics::BUTTON_TYPE, _productId);
}

void ShopItem::OnPurchaseFailed(const std::string& productId, const std::string& /*error*/) {
    if (productId == _productId) SetActive(_purchaseWaitObject, false);
}

void ShopItem::GiveValue(const std::string& productId) {
    // The pack includes the ad removal, so the no-ads entry goes with it; other ad-free products leave it alone.
    if (_productId == NO_ADS && productId == PACK_1) {
        MarkBought();
        return;
    }
    if (productId != _productId) return;
    // Only the sound depends on the entry being visible; a grant that arrives while it is hidden
    // still runs the steps below.
    if (GetGameObject()->IsActiveInHierarchy())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(audio->GetClips().inAppPurchase);
    SetActive(_purchaseWaitObject, false);
    if (IIAPService* store = *_iapService; store && store->ProductType(_productId) == IAPProductType::NonConsumable)
        MarkBought();
    // Raised after MarkBought, so listeners find the entry already marked or hidden.
    onItemPurchased.Invoke();
}

void ShopItem::MarkBought() {
    if (_hideIfBought)
        GetGameObject()->SetActive(false);
    else
        SetActive(_soldObject, true);
}

void ShopItem::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace game
