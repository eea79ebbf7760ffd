#include "skins/currency/MoneyBank.h"

#include <algorithm>
#include <limits>

#include "framework/persistence/SaveLoadService.h"

namespace game {

MoneyBank::MoneyBank(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void MoneyBank::Initialize() {
    onInitialized.Invoke();
}

bool MoneyBank::CanSpendMoney(int price) {
    const bool enough = Money() >= price;
    if (!enough) onNotEnoughMoney.Invoke();
    return enough;
}

void MoneyBank::SpendMoney(int price) {
    const int money = Money();
    if (money < price) return;
    SetMoney(static_cast<long long>(money) - price);
    OnMoneyChanged.Invoke();
}

void MoneyBank::AddMoney(int money) {
    SetMoney(static_cast<long long>(Money()) + money);
    OnMoneyChanged.Invoke();
}

int MoneyBank::Money() const {
    return _saveLoad.GetInt(MONEY_KEY, 0);
}

void MoneyBank::SetMoney(long long money) {
    // A huge grant (or spending a negative price) must not wrap a rich balance round to a negative one.
    const long long saturated =
        std::clamp<long long>(money, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    _saveLoad.Set(MONEY_KEY, static_cast<int>(saturated));
}

}  // namespace game
