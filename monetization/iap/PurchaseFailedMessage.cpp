/*
 * Listens to the store's failure event from Start to OnDestroy and turns each failure into a
 * visible popup and an error line.
 */
#include "monetization/iap/PurchaseFailedMessage.h"

#include "engine/assets/Localization.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(PurchaseFailedMessage, FW_FIELD(_popup), FW_FIELD(_errorText))

void PurchaseFailedMessage::Start() {
    // With no store service the stored pointer stays null, which OnDestroy takes as nothing to
    // detach from.
    if (!ServiceLocator::HasService<IIAPService>()) return;
    IIAPService* store = &ServiceLocator::GetService<IIAPService>();
    _iapService = store;
    store->OnPurchaseFailed.Add(this, &PurchaseFailedMessage::OnPurchaseFailed);
}

void PurchaseFailedMessage::OnDestroy() {
    if (IIAPService* store = *_iapService)
        store->OnPurchaseFailed.Remove(this, &PurchaseFailedMessage::OnPurchaseFailed);
}

void PurchaseFailedMessage::OnPurchaseFailed(const std::string& /*productId*/, const std::string& reason) {
    // The two references are checked separately, so a missing popup does not stop the text from
    // being set.
    if (engine::GameObject* popup = _popup.Get()) popup->SetActive(true);
    if (engine::Text* text = _errorText.Get()) text->SetText(engine::Localization::Get(ERROR_KEY) + ": " + reason);
}

}  // namespace game
