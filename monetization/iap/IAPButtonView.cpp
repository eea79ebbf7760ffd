/*
 * Holds a buy button disabled until the store service reports ready, then switches from the
 * waiting mark to the price. Start either updates the view at once or subscribes UpdateView to
 * OnReady, and OnDestroy withdraws that subscription.
 */
#include "monetization/iap/IAPButtonView.h"

#include "engine/core/Debug.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(IAPButtonView, FW_FIELD(onIapServiceReady), FW_FIELD(_purchaseWaitObject), FW_FIELD(_price),
                      FW_FIELD(_waitPrice), FW_FIELD(_buyButton), FW_METHOD(OnBuyBottonClicked))

void IAPButtonView::Start() {
    // Disabled before the service lookup, so the early return below leaves it unclickable.
    if (engine::Button* button = _buyButton.Get()) button->SetInteractable(false);
    if (!ServiceLocator::HasService<IIAPService>()) {
        engine::Debug::LogError("IAPButtonView: no store service; the button stays disabled");
        return;
    }
    _iapService = &ServiceLocator::GetService<IIAPService>();
    if (_iapService->IsReady())
        UpdateView();
    else
        _readyToken = _iapService->OnReady.Add(this, &IAPButtonView::UpdateView);
}

void IAPButtonView::OnDestroy() {
    // The token is set only if Start had to wait; with a store that was already up there is
    // nothing to remove.
    if (_iapService && _readyToken) _iapService->OnReady.Remove(_readyToken);
    _readyToken = {};
}

void IAPButtonView::UpdateView() {
    if (engine::Button* button = _buyButton.Get()) button->SetInteractable(true);
    if (engine::GameObject* wait = _waitPrice.Get()) wait->SetActive(false);
    if (engine::GameObject* price = _price.Get()) price->SetActive(true);
    // Raised last, so listeners find the button enabled and the price already visible.
    onIapServiceReady.Invoke();
}

void IAPButtonView::OnBuyBottonClicked() {
    if (engine::GameObject* wait = _purchaseWaitObject.Get()) wait->SetActive(true);
}

}  // namespace game
