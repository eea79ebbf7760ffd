#pragma once
// The soft currency, kept only in the saved integer "money": read on every access, never cached, so whatever
// writes the key is seen at once. The balance may go below 0; sums saturate at the 32-bit limits instead of
// wrapping round.
#include <string_view>

#include "framework/startup/IGameService.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

class SaveLoadService;

class MoneyBank : public IMoneyBank, public IGameService {
public:
    /// Key of the balance.
    static constexpr std::string_view MONEY_KEY = "money";

    /// Keeps the save service.
    explicit MoneyBank(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

    bool CanSpendMoney(int price) override;
    void SpendMoney(int price) override;
    void AddMoney(int money) override;
    int GetMoney() override { return Money(); }

private:
    int Money() const;
    void SetMoney(long long money);

    SaveLoadService& _saveLoad;
};

}  // namespace game
