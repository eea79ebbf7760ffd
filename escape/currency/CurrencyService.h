#pragma once
// The per-mode currencies by type; it owns them.
#include <map>
#include <memory>

#include "escape/currency/CurrencyType.h"
#include "escape/currency/IModeCurrency.h"
#include "framework/startup/IGameService.h"

namespace game {

class CurrencyService : public IGameService {
public:
    /// No currencies.
    CurrencyService() = default;
    /// Stores `currency` under `type`, replacing any earlier one.
    void Register(CurrencyType type, std::unique_ptr<IModeCurrency> currency);
    /// Asks every currency to load its saved balance, then reports ready.
    void Initialize() override;
    /// The currency under `type`, or null.
    IModeCurrency* GetCurrency(CurrencyType type) const;

private:
    std::map<CurrencyType, std::unique_ptr<IModeCurrency>> _currencies;
};

}  // namespace game
