/*
 * Looks the store service up once at Start and passes each press on to it.
 */
#include "monetization/iap/RestoreButton.h"

#include "engine/core/Debug.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(RestoreButton, FW_METHOD(Restore))

void RestoreButton::Start() {
    // With no service registered the field keeps its null, which Restore tests before it calls the
    // store.
    if (ServiceLocator::HasService<IIAPService>()) _iapService = &ServiceLocator::GetService<IIAPService>();
}

void RestoreButton::Restore() {
    IIAPService* store = *_iapService;
    if (!store) {
        engine::Debug::LogError("RestoreButton: no store service; nothing is restored");
        return;
    }
    store->RestorePurchases();
}

}  // namespace game
