/*
 * Pays a set amount into the money bank at each new checkpoint and doubles that amount for VIP
 * owners. Start looks up both services, then either doubles at once or waits for a purchase event.
 * The doubling goes through the public setter, so listeners hear of it.
 */
#include "player/contact/CoinsCollector.h"

#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

FW_REGISTER_COMPONENT(CoinsCollector, FW_FIELD(_checkpointInteractor), FW_FIELD(_coinsForCheckpoint))

void CoinsCollector::CoinsForCheckpoint(int coins) {
    _coinsForCheckpoint = coins;
    onCoinsChanged.Invoke();
}

void CoinsCollector::Start() {
    if (ServiceLocator::HasService<IMoneyBank>()) _moneyBank = &ServiceLocator::GetService<IMoneyBank>();
    if (ServiceLocator::HasService<IIAPService>()) {
        _iapService = &ServiceLocator::GetService<IIAPService>();
        if (_iapService->ProductIsBought(VIP_CLUB_ID))
            DoubleForVip();
        else
            _iapService->OnPurchaseProcess.Add(this, &CoinsCollector::OnPurchaseProcess);
    }
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Add(this, &CoinsCollector::OnNewCheckpoint);
}

void CoinsCollector::OnDestroy() {
    // The store outlives this component, so the handler must not stay registered with it.
    if (_iapService) _iapService->OnPurchaseProcess.Remove(this, &CoinsCollector::OnPurchaseProcess);
}

void CoinsCollector::OnPurchaseProcess(const std::string& productId) {
    // A restore or a renewal reports the product again: it stays doubled once.
    if (productId == VIP_CLUB_ID && !_vipApplied) DoubleForVip();
}

void CoinsCollector::DoubleForVip() {
    // Set before the change is announced, so a purchase reported from inside a listener cannot
    // double the amount again.
    _vipApplied = true;
    CoinsForCheckpoint(_coinsForCheckpoint * 2);
}

void CoinsCollector::OnNewCheckpoint(int /*number*/) {
    if (_moneyBank) _moneyBank->AddMoney(_coinsForCheckpoint);
}

}  // namespace game
