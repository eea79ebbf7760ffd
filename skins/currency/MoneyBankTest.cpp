/*
 * Checks the bank's arithmetic and events against a real save service. The fixture counts both
 * events, and the tests write the "money" key directly to set a balance, then compare the balance
 * and the counters.
 */
#include "skins/currency/MoneyBank.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"

using namespace game;

namespace {

struct MoneyBankTest : ::testing::Test {
    engine::testing::TestWorld world;
    SaveLoadService saves;
    // Declared after saves because the bank holds a reference to it: members are built in this
    // order and destroyed in reverse.
    MoneyBank bank{saves};
    int changed = 0, notEnough = 0;
    void SetUp() override {
        bank.OnMoneyChanged.Add([this] { ++changed; });
        bank.onNotEnoughMoney.Add([this] { ++notEnough; });
    }
};

}  // namespace

TEST_F(MoneyBankTest, TheBalanceIsTheSavedIntegerReadOnEveryAccess) {
    EXPECT_EQ(bank.GetMoney(), 0);
    saves.Set("money", 70);
    EXPECT_EQ(bank.GetMoney(), 70) << "never cached";
    bank.AddMoney(30);
    // The default of -1 tells a key that was never written from a stored balance.
    EXPECT_EQ(saves.GetInt("money", -1), 100);
    EXPECT_EQ(changed, 1);
}

TEST_F(MoneyBankTest, CanSpendAndSpendAgainstTheBalance) {
    struct Case {
        int balance, price;
        bool can;
        int after;
    };
    // A debt of -5 cannot cover even a price of 0. A price of -20 passes and raises the balance:
    // 10 - (-20) = 30.
    for (const Case c : {Case{100, 100, true, 0}, Case{100, 101, false, 100}, Case{100, 0, true, 100},
                         Case{-5, 0, false, -5}, Case{10, -20, true, 30}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.price));
        saves.Set("money", c.balance);
        changed = notEnough = 0;
        EXPECT_EQ(bank.CanSpendMoney(c.price), c.can);
        EXPECT_EQ(notEnough, c.can ? 0 : 1);
        bank.SpendMoney(c.price);
        EXPECT_EQ(bank.GetMoney(), c.after);
        EXPECT_EQ(changed, c.can ? 1 : 0);
        EXPECT_EQ(notEnough, c.can ? 0 : 1) << "spending never raises the not-enough event";
    }
}

TEST_F(MoneyBankTest, SumsSaturateAtTheIntegerLimitsInsteadOfWrappingRound) {
    struct Case {
        int balance;
        int add;    // AddMoney, or
        int spend;  // SpendMoney when add is 0
        int after;
    };
    // INT_MIN + 5 - 10 would land 5 below the limit and stays at INT_MIN; spending -10 from
    // INT_MAX - 1 would pass the top by 9.
    for (const Case c : {Case{INT_MAX - 5, 10, 0, INT_MAX}, Case{-10, -20, 0, -30}, Case{INT_MIN + 5, -10, 0, INT_MIN},
                         Case{INT_MAX - 1, 0, -10, INT_MAX}, Case{5, -10, 0, -5}}) {
        SCOPED_TRACE(c.after);
        saves.Set("money", c.balance);
        if (c.add != 0)
            bank.AddMoney(c.add);
        else
            bank.SpendMoney(c.spend);
        EXPECT_EQ(bank.GetMoney(), c.after);
    }
}
