/*
 * Owns the currencies by type; those registered before Initialize get their balances loaded there,
 * ahead of the ready report.
 */
#include "escape/currency/CurrencyService.h"

namespace game {

void CurrencyService::Register(CurrencyType type, std::unique_ptr<IModeCurrency> currency) {
    _currencies[type] = std::move(currency);
}

void CurrencyService::Initialize() {
    // A type may be registered with a null currency, which is skipped.
    for (auto& [type, currency] : _currencies)
        if (currency) currency->LoadBalance();
    onInitialized.Invoke();
}

IModeCurrency* CurrencyService::GetCurrency(CurrencyType type) const {
    auto it = _currencies.find(type);
    return it == _currencies.end() ? nullptr : it->second.get();
}

}  // namespace game
