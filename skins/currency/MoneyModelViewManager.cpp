/*
 * Start builds the balance view from the registered bank and the wired field; OnDestroy disposes
 * it before dropping it, and does nothing to a view that was never built.
 */
#include "skins/currency/MoneyModelViewManager.h"

#include "framework/startup/ServiceLocator.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

FW_REGISTER_COMPONENT(MoneyModelViewManager, FW_FIELD(view))

void MoneyModelViewManager::Start() {
    IMoneyBank& bank = ServiceLocator::GetService<IMoneyBank>();
    _moneyModelView = std::make_shared<MoneyModelView>(bank, view.Get());
    (*_moneyModelView)->Initialize();
}

void MoneyModelViewManager::OnDestroy() {
    if (*_moneyModelView) (*_moneyModelView)->Dispose();
    _moneyModelView = nullptr;
}

}  // namespace game
