/*
 * Exercises the popup component on its own host object, with the window and the reward text as
 * separate objects. The tests provoke a shortage through the bank or earn a reward through the
 * rig's ads, then look at the window and the balance.
 */
#include "skins/currency/NotEnoughPopup.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "skins/store/SkinTestRig.h"

using namespace game;

namespace {

struct NotEnoughPopupTest : ::testing::Test {
    game::testing::SkinRig rig;
    engine::GameObject* window = nullptr;
    engine::Text* rewardText = nullptr;
    engine::GameObject* host = nullptr;

    void SetUp() override {
        window = engine::GameObject::Create("Popup");
        // The component only ever switches the window on when coins are short, so it has to start
        // hidden for the opening to show.
        window->SetActive(false);
        rewardText = engine::GameObject::Create("Reward")->AddComponent<engine::Text>();
        host = engine::GameObject::Create("NotEnough");
        auto* popup = host->AddComponent<NotEnoughPopup>();
        engine::LoadContext context("test");
        context.AddLocal("popup", window);
        context.AddLocal("text", rewardText);
        const engine::SerializedType* type = engine::ComponentRegistry::Find<NotEnoughPopup>();
        context.ReadFields(*type, type->Cast(*popup),
                           engine::Json{{"_reward", 50}, {"_popup", "popup"}, {"_rewardText", "text"}});
        // Start runs in this step, after the fields are set: it reads the reward of 50 and
        // subscribes to the bank.
        rig.world.Step();
    }
    NotEnoughPopup* Popup() { return host->GetComponent<NotEnoughPopup>(); }
};

}  // namespace

TEST_F(NotEnoughPopupTest, OpensWhenTheBankIsShortWithTheRewardAndItsCoin) {
    EXPECT_EQ(rewardText->GetText(), "+50<sprite name=coin>");
    EXPECT_FALSE(window->IsActiveSelf());
    // The balance is 0, so a price of 0 is covered and a price of 1 is the smallest that falls
    // short.
    rig.bank->CanSpendMoney(0);
    EXPECT_FALSE(window->IsActiveSelf()) << "enough coins";
    rig.bank->CanSpendMoney(1);
    EXPECT_TRUE(window->IsActiveSelf());
}

TEST_F(NotEnoughPopupTest, TheRewardedAdGrantsTheCoinsAndClosesThePopup) {
    window->SetActive(true);
    Popup()->ShowRewardedAd();
    EXPECT_EQ(rig.ads->rewardedPlacements, std::vector<std::string>{"button_nomany"});
    EXPECT_EQ(rig.bank->GetMoney(), 0) << "nothing before the reward";
    rig.ads->EarnReward();
    EXPECT_EQ(rig.bank->GetMoney(), 50);
    EXPECT_FALSE(window->IsActiveSelf());
}

TEST_F(NotEnoughPopupTest, ARewardEarnedAfterThePopupWentStillGrantsTheCoins) {
    Popup()->ShowRewardedAd();
    engine::GameObject::Destroy(host);
    engine::GameObject::Destroy(window);
    rig.world.Step();
    // The callback still holds the bank and the reward of 50; its popup reference now yields null,
    // so the hiding is skipped.
    rig.ads->EarnReward();
    EXPECT_EQ(rig.bank->GetMoney(), 50);
    rig.bank->CanSpendMoney(1000);  // nobody listens any more
    EXPECT_TRUE(rig.world.Errors().empty());
}
