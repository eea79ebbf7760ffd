#pragma once
// The soft currency (coins) as the rest of the game sees it.
//
// Buyers call CanSpendMoney and then SpendMoney: CanSpendMoney raises onNotEnoughMoney when the balance is short,
// which is what opens the not-enough popup.
#include "engine/core/Event.h"

namespace game {

class IMoneyBank {
public:
    virtual ~IMoneyBank() = default;

    /// Raised after every change of the balance.
    engine::Event<> OnMoneyChanged;
    /// Raised by CanSpendMoney when the balance is below the price asked about.
    engine::Event<> onNotEnoughMoney;

    /// Whether the balance covers `price`; raises onNotEnoughMoney first when it does not.
    virtual bool CanSpendMoney(int price) = 0;
    /// Takes `price` off the balance; does nothing (no event) when the balance is below it.
    virtual void SpendMoney(int price) = 0;
    /// Adds `money` (any sign) to the balance.
    virtual void AddMoney(int money) = 0;
    /// The balance.
    virtual int GetMoney() = 0;
};

}  // namespace game
