// The skin stores with their buyer and their saves, over the fixture catalogues: Bike1 (default), Bike2 (100
// coins), Bike3 (3 ads), Bike7 (pack, "bike_pack"), Bike8 and Bike9 (in-app); Player1, Player2 (50 coins),
// Player19 (pack, "rider_pack").
#include "skins/store/SkinStore.h"

#include <gtest/gtest.h>

#include "skins/store/SkinTestRig.h"

using namespace game;
using game::testing::SkinRig;

namespace {

// Bike looks the skin up anew on each call, so tests can use it after rig.Restart without keeping
// an old pointer.
struct SkinStoreTest : ::testing::Test {
    SkinRig rig;
    void SetUp() override { rig.Start(); }
    ISkin* Bike(const char* id) { return rig.Bikes().GetSkin(id); }
};

}  // namespace

// The default is owned before the interactor looks, and its check starts at the second skin, so
// start-up alone writes no skin data.
TEST_F(SkinStoreTest, AFreshStoreOwnsAndSelectsOnlyItsFirstSkin) {
    ASSERT_EQ(rig.Bikes().GetAllSkins().size(), 6u);
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1");
    EXPECT_EQ(rig.Riders().GetSelectedSkin()->Id(), "Player1");
    for (const ISkin* skin : rig.Bikes().GetAllSkins())
        EXPECT_EQ(skin->IsBought(), skin->Id() == "Bike1") << skin->Id();
    EXPECT_EQ(rig.Bikes().GetSkinsByPurchaseType(PurchaseType::InApp).size(), 2u);
    EXPECT_TRUE(rig.Riders().GetSkinsByPurchaseType(PurchaseType::Ad).empty());
    EXPECT_EQ(rig.Bikes().GetSkin("Bike4"), nullptr);
    EXPECT_TRUE(rig.Saved("bike-skins-data").empty()) << "nothing to save while only the default is owned";
}

// At 100 coins Bike2 costs the full balance and 0 remains; at 99 the purchase is refused, the
// balance stays 99 and onNotEnoughMoney is raised once.
TEST(SkinStoreCoins, APurchaseAtTheExactPriceAndOneShort) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case c : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.balance);
        // A rig per case keeps the first case's purchase and selection out of the second.
        SkinRig fresh;
        fresh.Start();
        int notEnoughRaised = 0;
        fresh.bank->onNotEnoughMoney.Add([&] { ++notEnoughRaised; });
        fresh.bank->AddMoney(c.balance);
        const std::string dataBefore = fresh.Saved("bike-skins-data");

        ISkin* red = fresh.Bikes().GetSkin("Bike2");
        fresh.Bikes().Buy(red, "button_shop");

        EXPECT_EQ(red->IsBought(), c.bought);
        EXPECT_EQ(fresh.bank->GetMoney(), c.bought ? 0 : c.balance);
        EXPECT_EQ(fresh.saves->GetInt("money", -1), c.bought ? 0 : c.balance);
        EXPECT_EQ(fresh.Bikes().GetSelectedSkin()->Id(), c.bought ? "Bike2" : "Bike1");
        EXPECT_EQ(fresh.Saved("selected-bike"), c.bought ? "Bike2" : "");
        if (c.bought)
            EXPECT_NE(fresh.Saved("bike-skins-data").find(R"({"id":"Bike2","isBought":true,"viewedAds":0})"),
                      std::string::npos);
        else
            EXPECT_EQ(fresh.Saved("bike-skins-data"), dataBefore);
        EXPECT_EQ(notEnoughRaised, c.bought ? 0 : 1);
        // The coin unlock is reported as "currency"; the second case expects none, so reports must
        // not carry over from the first rig.
        EXPECT_EQ(SkinRig::Unlocks(), c.bought ? std::vector<std::string>{"currency"} : std::vector<std::string>{});
    }
}

// Bike3 costs 3 ads. Buy only asks for the ad; EarnReward then runs the reward callback, which
// counts it. Rewards 1 and 2 raise onAdViewed and are saved as viewedAds 1 and 2, while the third
// raises onBoughtEvent instead and selects the skin.
TEST_F(SkinStoreTest, AnAdSkinCountsEachRewardAndIsBoughtByTheOneThatCompletesThePrice) {
    ISkin* ads = Bike("Bike3");
    int viewed = 0, bought = 0;
    ads->onAdViewed.Add([&] { ++viewed; });
    ads->onBoughtEvent.Add([&] { ++bought; });
    for (int reward = 1; reward <= 2; ++reward) {
        rig.Bikes().Buy(ads, "button_shop");
        rig.ads->EarnReward();
        EXPECT_EQ(viewed, reward);
        EXPECT_NE(rig.Saved("bike-skins-data")
                      .find(R"({"id":"Bike3","isBought":false,"viewedAds":)" + std::to_string(reward) + "}"),
                  std::string::npos);
    }
    // The placement is "skin_" followed by the source tag given to Buy.
    EXPECT_EQ(rig.ads->rewardedPlacements, (std::vector<std::string>{"skin_button_shop", "skin_button_shop"}));
    EXPECT_FALSE(ads->IsBought());
    EXPECT_TRUE(SkinRig::Unlocks().empty());

    rig.Bikes().Buy(ads, "location");
    rig.ads->EarnReward();
    EXPECT_EQ(viewed, 2) << "the completing ad raises no ad-viewed event";
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(ads->IsBought());
    EXPECT_EQ(rig.Bikes().GetSelectedSkin(), ads);
    EXPECT_EQ(rig.ads->rewardedPlacements.back(), "skin_location");
    EXPECT_EQ(SkinRig::Unlocks(), std::vector<std::string>{"ads"});
}

// The count of 2 survives because each counted ad is saved at once; after the restart 2 + 1
// reaches the price of 3.
TEST_F(SkinStoreTest, ARestartAfterTheSecondRewardRestoresTwoViewedAds) {
    for (int reward = 0; reward < 2; ++reward) {
        rig.Bikes().Buy(Bike("Bike3"), "button_shop");
        rig.ads->EarnReward();
    }
    rig.Restart();
    EXPECT_EQ(Bike("Bike3")->ViewedAds(), 2);
    EXPECT_FALSE(Bike("Bike3")->IsBought());
    rig.Bikes().Buy(Bike("Bike3"), "button_shop");
    rig.ads->EarnReward();
    EXPECT_TRUE(Bike("Bike3")->IsBought()) << "one more ad completes the price after the restart";
}

TEST_F(SkinStoreTest, NoRewardedAdMeansNothingHappens) {
    // With no ad ready, Buy must not even request one, so the placement list stays empty as well
    // as the count.
    rig.ads->ready = false;
    rig.Bikes().Buy(Bike("Bike3"), "button_shop");
    EXPECT_EQ(Bike("Bike3")->ViewedAds(), 0);
    EXPECT_TRUE(rig.ads->rewardedPlacements.empty());
}

// The record says isBought false, but 3 viewed ads meet the price of 3, so the restored skin is
// owned. Its selection is restored too, which works only because the records load before the
// selected id.
TEST_F(SkinStoreTest, ASavedAdCountAtThePriceLoadsAsOwned) {
    rig.saves->Set("bike-skins-data", R"({"Items":[{"id":"Bike3","isBought":false,"viewedAds":3}]})");
    rig.saves->Set("selected-bike", "Bike3");
    rig.Restart();
    EXPECT_TRUE(Bike("Bike3")->IsBought());
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike3");
}

// Bike2 is unowned, so Select returns before changing or raising anything; Bike1 is already
// selected and still raises one event.
TEST_F(SkinStoreTest, SelectingAnUnownedSkinChangesNothingAndTheSelectedOneIsAnnouncedAgain) {
    struct Case {
        const char* skin;
        const char* selectedAfter;
        int events;
    };
    for (const Case c : {Case{"Bike2", "Bike1", 0}, Case{"Bike1", "Bike1", 1}}) {
        SCOPED_TRACE(c.skin);
        int events = 0;
        const engine::EventToken token = rig.Bikes().OnNewSelectedEvent.Add([&](ISkin*) { ++events; });
        rig.Bikes().Select(Bike(c.skin));
        EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), c.selectedAfter);
        EXPECT_EQ(events, c.events);
        // The handler refers to this iteration's counter, so it must be removed before the counter
        // goes out of scope.
        rig.Bikes().OnNewSelectedEvent.Remove(token);
    }
}

// Checks the order inside RemoveSkin through two handlers: the selection event must arrive while
// Bike8 is still owned, and Bike8's own event only when Bike1 is already selected.
TEST_F(SkinStoreTest, RemovingTheSelectedSkinSelectsTheFirstBeforeTheRemovedOneTurnsUnowned) {
    ISkin* gold = Bike("Bike8");
    rig.Bikes().GetSkinForFree(gold);
    rig.Bikes().Select(gold);
    std::string selectedWhenRemoved;
    // Added after the grant, so it hears only the removal, which raises onBoughtEvent too.
    gold->onBoughtEvent.Add([&] { selectedWhenRemoved = rig.Bikes().GetSelectedSkin()->Id(); });
    bool stillOwnedAtSelection = false;
    rig.Bikes().OnNewSelectedEvent.Add([&](ISkin*) { stillOwnedAtSelection = gold->IsBought(); });

    rig.Bikes().RemoveSkin(gold);

    EXPECT_TRUE(stillOwnedAtSelection);
    EXPECT_EQ(selectedWhenRemoved, "Bike1");
    EXPECT_FALSE(gold->IsBought());
    EXPECT_EQ(rig.Saved("selected-bike"), "Bike1");
    EXPECT_NE(rig.Saved("bike-skins-data").find(R"({"id":"Bike8","isBought":false,"viewedAds":0})"), std::string::npos);
}

TEST_F(SkinStoreTest, GetManagerFindsTheStoreByTypeOrIdPrefix) {
    EXPECT_EQ(rig.skins->GetManager(SkinType::Bike), &rig.Bikes());
    EXPECT_EQ(rig.skins->GetManager(SkinType::Player), &rig.Riders());
    EXPECT_EQ(rig.skins->GetManager(static_cast<SkinType>(2)), nullptr);
    struct Case {
        const char* id;
        ISkinStore* store;
    };
    // Only the prefix counts: "Bikes" and "Player" name no skin yet still find a store, while
    // "bike7" fails on its case.
    for (const Case c : {Case{"Bike7", &rig.Bikes()}, Case{"Bikes", &rig.Bikes()}, Case{"Player19", &rig.Riders()},
                         Case{"Player", &rig.Riders()}, Case{"bike7", nullptr}, Case{"Rider1", nullptr},
                         Case{"", nullptr}, Case{nullptr, nullptr}})
        EXPECT_EQ(rig.skins->GetManager(c.id), c.store) << (c.id ? c.id : "null");
}

// For a pack skin the offer decides: active, it is shown and nothing is purchased; inactive, the
// product goes to the store.
TEST_F(SkinStoreTest, APackSkinOpensTheOfferWhileItIsActiveAndIsBoughtInTheStoreOtherwise) {
    rig.offer->active = true;
    rig.Bikes().Buy(Bike("Bike7"), "button_shop");
    EXPECT_EQ(rig.offer->shown, 1);
    EXPECT_TRUE(rig.iap->purchases.empty());

    rig.offer->active = false;
    rig.Bikes().Buy(Bike("Bike7"), "button_shop");
    rig.Bikes().Buy(Bike("Bike8"), "button_shop");
    EXPECT_EQ(rig.offer->shown, 1);
    EXPECT_EQ(rig.iap->purchases, (std::vector<std::string>{"bike_pack", "bike_gold"}));
    EXPECT_FALSE(Bike("Bike7")->IsBought()) << "the store grants it later";
    EXPECT_TRUE(SkinRig::Unlocks().empty());
}

// UnlockSkinFromPack checks the purchase type first: Bike7 is a pack skin and becomes owned, Bike2
// is a coin skin and only produces the warning.
TEST_F(SkinStoreTest, PackUnlockOwnsOnlyPackSkins) {
    rig.Bikes().UnlockSkinFromPack("Bike7");
    EXPECT_TRUE(Bike("Bike7")->IsBought());
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1") << "unlocking does not select";

    rig.Bikes().UnlockSkinFromPack("Bike2");
    EXPECT_FALSE(Bike("Bike2")->IsBought());
    EXPECT_EQ(rig.world.LogCount("Unlock skin with id Bike2 failed. PurchaseType Coin"), 1);
}

TEST_F(SkinStoreTest, BuyingAnOwnedSkinDoesNothing) {
    rig.bank->AddMoney(500);
    rig.Bikes().Buy(Bike("Bike1"), "button_shop");
    EXPECT_EQ(rig.bank->GetMoney(), 500);
    EXPECT_TRUE(SkinRig::Unlocks().empty());
    EXPECT_FALSE(rig.world.LogContains("Can not buy")) << "the store refuses before the buyer";
}

// One grant writes all six skins in catalogue order, not just the changed one. The rider key stays
// empty because each interactor listens to its own store only.
TEST_F(SkinStoreTest, SkinDataIsSavedInStoreOrderAsTheFixedRecordShape) {
    rig.Bikes().GetSkinForFree(Bike("Bike9"));
    EXPECT_EQ(rig.Saved("bike-skins-data"),
              R"({"Items":[{"id":"Bike1","isBought":true,"viewedAds":0},{"id":"Bike2","isBought":false,"viewedAds":0},)"
              R"({"id":"Bike3","isBought":false,"viewedAds":0},{"id":"Bike7","isBought":false,"viewedAds":0},)"
              R"({"id":"Bike8","isBought":false,"viewedAds":0},{"id":"Bike9","isBought":true,"viewedAds":0}]})");
    EXPECT_TRUE(rig.Saved("player-skins-data").empty());
}

// Bike40 comes first in the saved data and is not in the catalogue, so Load sets it aside and the
// next save moves it behind the known skins.
TEST_F(SkinStoreTest, SavedRecordsOfUnknownSkinsAreKeptAfterTheKnownOnes) {
    rig.saves->Set("bike-skins-data", R"({"Items":[{"id":"Bike40","isBought":true,"viewedAds":0},)"
                                      R"({"id":"Bike2","isBought":true,"viewedAds":0}]})");
    rig.saves->Set("selected-bike", "Bike40");
    rig.Restart();
    EXPECT_TRUE(Bike("Bike2")->IsBought());
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1") << "an unknown saved selection leaves the default";

    rig.Bikes().GetSkinForFree(Bike("Bike8"));
    const std::string saved = rig.Saved("bike-skins-data");
    // Bike9 is the last catalogue skin, so finding its record joined to Bike40's proves the order.
    EXPECT_NE(saved.find(R"({"id":"Bike9","isBought":false,"viewedAds":0},{"id":"Bike40","isBought":true,)"),
              std::string::npos)
        << saved;
    rig.Restart();
    EXPECT_NE(rig.Saved("bike-skins-data").find("Bike40"), std::string::npos) << "still kept after a relaunch";
}

// Restoring Bike1 as the selection raises the selection event, but that writes only the selected
// key, so the unreadable skin data is still there until the grant below rewrites it.
TEST_F(SkinStoreTest, UnreadableSavedSkinsAreLoggedAndLeftUntilTheNextWrite) {
    rig.saves->Set("bike-skins-data", "{not json");
    rig.saves->Set("selected-bike", "Bike1");
    rig.Restart();
    EXPECT_EQ(rig.world.LogCount("Saved skins under bike-skins-data cannot be read"), 1);
    EXPECT_FALSE(Bike("Bike2")->IsBought());
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1");
    EXPECT_EQ(rig.Saved("bike-skins-data"), "{not json");

    rig.Bikes().GetSkinForFree(Bike("Bike2"));
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    EXPECT_EQ(rig.Saved("bike-skins-data").rfind(R"({"Items":[{"id":"Bike1")", 0), 0u);
}

// Both paths must end alike: ready at start, the check runs in the interactor's constructor;
// otherwise it waits for OnReady. bike_silver belongs to Bike9, while bike_gold is not owned, so
// Bike8 stays locked.
TEST(SkinStoreInApp, OwnedInAppSkinsAreGrantedOnceTheStoreIsReady) {
    struct Case {
        bool readyAtStart;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.readyAtStart ? "ready at start" : "ready later");
        SkinRig fresh;
        fresh.iap->owned = {"bike_silver", "bike_pack", "rider_pack"};
        fresh.iap->ready = c.readyAtStart;
        fresh.Start();
        if (!c.readyAtStart) {
            EXPECT_FALSE(fresh.Bikes().GetSkin("Bike9")->IsBought());
            fresh.iap->BecomeReady();
        }
        EXPECT_TRUE(fresh.Bikes().GetSkin("Bike9")->IsBought());
        EXPECT_FALSE(fresh.Bikes().GetSkin("Bike8")->IsBought());
        EXPECT_TRUE(fresh.Bikes().GetSkin("Bike7")->IsBought()) << "the pack skin gets the same test";
        EXPECT_TRUE(fresh.Riders().GetSkin("Player19")->IsBought());
        EXPECT_EQ(fresh.Bikes().GetSelectedSkin()->Id(), "Bike1") << "a grant does not select";
        EXPECT_NE(fresh.Saved("bike-skins-data").find(R"({"id":"Bike9","isBought":true)"), std::string::npos);
        EXPECT_TRUE(SkinRig::Unlocks().empty());
    }
}

TEST(SkinStoreCatalogue, AMissingOrEmptyCatalogueIsLoggedAndLeavesTheStoreEmpty) {
    for (const char* path : {"Skins/Nowhere", "Skins/Empty"}) {
        SCOPED_TRACE(path);
        SkinRig rig;
        SkinStore store;
        store.Initialize(path, rig.ads, rig.bank, &rig.remoteConfig, rig.iap, rig.offer);
        EXPECT_TRUE(store.GetAllSkins().empty());
        EXPECT_EQ(store.GetSelectedSkin(), nullptr);
        EXPECT_EQ(rig.world.LogCount(std::string("Skin catalogue ") + path), 1);
        // Without skins Bike2's record is unknown and nothing triggers a save, so the stored text
        // must come out unchanged.
        rig.saves->Set("bike-skins-data", R"({"Items":[{"id":"Bike2","isBought":true,"viewedAds":0}]})");
        rig.iap->ready = true;
        SkinStoreInteractor interactor(store, SkinType::Bike, *rig.iap);  // loads and checks without a skin
        EXPECT_EQ(rig.Saved("bike-skins-data"), R"({"Items":[{"id":"Bike2","isBought":true,"viewedAds":0}]})");
    }
}

TEST_F(SkinStoreTest, AnInteractorThatIsGoneSavesNothingMore) {
    // Destroying the interactor ends its Lifetime and with it the handlers; the grant and
    // selection below still change the store but are no longer written.
    rig.bikeInteractor.reset();
    rig.Bikes().GetSkinForFree(Bike("Bike8"));
    rig.Bikes().Select(Bike("Bike8"));
    EXPECT_TRUE(rig.Saved("bike-skins-data").empty());
    EXPECT_TRUE(rig.Saved("selected-bike").empty());
}
