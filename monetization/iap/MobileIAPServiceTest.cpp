// The store facade over the store stand-in and the real purchase grants: the catalogue it declares, readiness,
// ownership before and after the store is up, the dependency table, prices and their cultures, the order of a
// purchase's completion, restores, failures, and the scene parts that report them.
#include "monetization/iap/MobileIAPService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/testing/TestComponents.h"
#include "modes/unlocking/GameModeConfig.h"
#include "monetization/iap/IAPDependencies.h"
#include "monetization/iap/IAPProvider.h"
#include "monetization/iap/PurchaseFailedMessage.h"
#include "monetization/iap/RestoreButton.h"
#include "monetization/testing/PurchaseGrantRig.h"
#include "sdk/analytics/ByteBrew.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "sdk/store/Purchasing.h"
#include "sdk/store/StoreCalls.h"

using namespace game;

namespace {

// Runs the facade against a store whose answers are set in `behaviour` and whose delays pass only
// as the rig's world is stepped. A test changes `behaviour` first, then calls Start or StartReady,
// because Start hands the settings to the store.
class MobileIAPServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store's call record is shared between tests; clearing it keeps earlier calls out of
        // Declared and the checks on call names.
        sdk::StoreCalls::Clear();
        sdk::ByteBrew::Reset();
        sdk::ByteBrew::InitializeByteBrew();
        // The delays are shorter than the steps that wait for them: 0.5 s against the 1 s in
        // StartReady, and 0.25 s against the 0.5 s in Buy.
        behaviour.initDelaySeconds = 0.5;
        behaviour.purchase = sdk::PurchaseAnswer::Approve;
        behaviour.purchaseDelaySeconds = 0.25;
        behaviour.restoreDelaySeconds = 0.25;
        // Decimal takes the digits and the number of decimal places, so 999 with 2 is 9.99.
        behaviour.prices["pack_1"] = {"$9.99", engine::Decimal(999, 2), "USD"};
        behaviour.prices["skip_5"] = {"$0.99", engine::Decimal(99, 2), "USD"};
        // XTS is the ISO 4217 code reserved for testing, so no region uses it and the discount has
        // to take the path without a culture.
        behaviour.prices["magic_pack"] = {"823.05 XTS", engine::Decimal(82305, 2), "XTS"};
        rig = std::make_unique<game::testing::PurchaseGrantRig>();
        // Cleared after the rig is built, so anything recorded during its construction stays out
        // of Payments.
        sdk::FirebaseAnalytics::ClearRecorded();
    }
    void TearDown() override {
        rig->world.Shutdown();  // scene parts let go of the facade first
        // The facade holds references to the rig's service, skins and modes, so it has to go
        // before the rig does.
        iap.reset();
        rig.reset();
        // Default settings are put back so that the next user of the store does not inherit this
        // test's answers.
        sdk::Purchasing::Configure(sdk::StoreBehaviour{});
        sdk::ByteBrew::Reset();
    }

    // Builds and initialises the facade as the start-up does, in place of the rig's scripted store.
    void Start() {
        sdk::Purchasing::Configure(behaviour);
        iap = std::make_unique<MobileIAPService>(std::make_unique<IAPProvider>(), *rig->service, *rig->skins,
                                                 *rig->modes);
        ServiceLocator& locator = *ServiceLocator::Current();
        // The rig has its own store registered under this interface; it is removed first so that
        // scene parts find the facade under test.
        locator.Unregister<IIAPService>();
        locator.Register<IIAPService>(*iap);
        // The recorders are attached before Initialize, so `events` holds everything the facade
        // raises from the start.
        iap->OnReady.Add([this] { events.push_back("ready"); });
        iap->OnPurchaseProcess.Add([this](const std::string& id) { events.push_back("processed " + id); });
        iap->OnPurchaseFailed.Add([this](const std::string& id, const std::string& reason) {
            events.push_back("failed " + id + " " + reason);
        });
        iap->Initialize();
    }
    void StartReady() {
        Start();
        rig->world.StepSeconds(1);
        // A failed ASSERT leaves this helper only, not the test that called it, so the test body
        // would still run on.
        ASSERT_TRUE(iap->IsReady());
        // Drops the "ready" entry, so tests that begin here list purchase outcomes alone.
        events.clear();
    }
    void Buy(const std::string& id) {
        iap->StartPurchase(id);
        // The wait outlasts the purchase delay, so the outcome has been delivered when Buy
        // returns.
        rig->world.StepSeconds(0.5);
    }
    // The analytics service's "payment_succeed" events, as their "inapp_id".
    static std::vector<std::string> Payments() {
        // Order and repeats are kept, so a payment reported twice shows up as two entries.
        std::vector<std::string> ids;
        for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
            if (name == "payment_succeed")
                for (const sdk::FirebaseParameter& p : params)
                    if (p.name == "inapp_id") ids.push_back(std::get<std::string>(p.value));
        return ids;
    }
    // The products the facade declared, in order.
    static std::vector<std::string> Declared() {
        // The lists of all recorded Initialize calls are joined, so starting the store twice would
        // show up as a doubled catalogue.
        std::vector<std::string> ids;
        for (const sdk::StoreCalls::Record& r : sdk::StoreCalls::Recorded())
            if (r.name == "Initialize")
                for (const auto& id : r.args["products"])
                    ids.push_back(id.get<std::string>());
        return ids;
    }

    sdk::StoreBehaviour behaviour;
    std::unique_ptr<game::testing::PurchaseGrantRig> rig;
    // Declared after the rig, so it is also destroyed before it if the members are torn down
    // without TearDown.
    std::unique_ptr<MobileIAPService> iap;
    // One line for each facade event in the order raised: "ready", "processed" with the id, or
    // "failed" with the id and the reason.
    std::vector<std::string> events;
};

TEST_F(MobileIAPServiceTest, DeclaresTheFixedProductsThenInAppSkinsPaidModesAndNoAdsInOrder) {
    Start();
    std::vector<std::string> expected = {"bonus_rocket_24_hours",
                                         "bonus_ghost_24_hours",
                                         "bonus_coil_24_hours",
                                         "skip_5",
                                         "world_pass",
                                         "pack_1",
                                         "magic_pack",
                                         "magic_pack_without_no_ads",
                                         "chicken_rider_pack",
                                         "brainrot_pack",
                                         "vehicle_pack",
                                         "christmas_pack",
                                         "fire_horse_no_ads",
                                         "vip_club"};
    // The purchase type is the outer loop: bikes then riders sold singly, followed by bikes then
    // riders sold in packs. Swapping the loops would expect another order.
    for (PurchaseType type : {PurchaseType::InApp, PurchaseType::InAppPack})
        for (ISkinStore* store : {&rig->Bikes(), &rig->Riders()})
            for (ISkin* skin : store->GetAllSkinsByPurchaseType(type))
                expected.push_back(skin->ProductId());
    for (const GameModeConfig* mode : rig->modes->GetAllPaidModes())
        expected.push_back(mode->productId);
    expected.push_back("no_ads");
    // More than 17 entries means at least three skins and modes besides the fourteen fixed
    // products and no_ads. Without this, empty loops above would let the comparison pass while
    // proving little.
    ASSERT_GT(expected.size(), 14u + 2u + 1u) << "the shipped content sells skins and modes";
    EXPECT_EQ(Declared(), expected);

    // Types are read from the store's products, which are unknown until it is up; asked earlier,
    // each of these would be Consumable.
    rig->world.StepSeconds(1);
    EXPECT_EQ(iap->ProductType("skip_5"), IAPProductType::Consumable);
    EXPECT_EQ(iap->ProductType("pack_1"), IAPProductType::NonConsumable);
    EXPECT_EQ(iap->ProductType("vip_club"), IAPProductType::Subscription);
    // Index 14 is the first entry after the fourteen fixed products, so it stands for content that
    // was added from the game's own data.
    EXPECT_EQ(iap->ProductType(expected[14]), IAPProductType::NonConsumable);
    EXPECT_EQ(iap->ProductType("unknown"), IAPProductType::Consumable);
}

TEST_F(MobileIAPServiceTest, OnTheAppStoreNoAdsIsBoughtAsRemoveAdsAndStaysNoAdsInTheGame) {
    behaviour.storeName = sdk::StoreNames::AppleAppStore;
    StartReady();
    Buy("no_ads");
    // The event, the ownership question and the payment all use the catalogue id; the log line
    // checked last is where the store's id appears.
    EXPECT_EQ(events, (std::vector<std::string>{"processed no_ads"}));
    EXPECT_TRUE(iap->ProductIsBought("no_ads"));
    EXPECT_EQ(Payments(), (std::vector<std::string>{"no_ads"}));
    EXPECT_TRUE(rig->world.LogContains("Restored purchase: remove_ads False"));
}

TEST_F(MobileIAPServiceTest, ReadinessIsReportedOnceAfterTheServiceSaidItWasInitialised) {
    int initialised = 0;
    sdk::Purchasing::Configure(behaviour);
    // Built by hand instead of through Start, because the onInitialized handler has to be in place
    // before Initialize runs.
    iap = std::make_unique<MobileIAPService>(std::make_unique<IAPProvider>(), *rig->service, *rig->skins, *rig->modes);
    iap->onInitialized.Add([&] {
        ++initialised;
        events.push_back("initialised");
    });
    // Readiness is asked from inside the event, which proves that IsReady is already true when
    // listeners hear of it.
    iap->OnReady.Add([&] { events.push_back(iap->IsReady() ? "ready" : "ready too early"); });
    iap->Initialize();
    // No time has been stepped yet, so the count shows that Initialize reports from within its own
    // call while the store is still starting.
    EXPECT_EQ(initialised, 1);
    EXPECT_FALSE(iap->IsReady());
    // Well beyond the 0.5 s start-up delay, which leaves room for a wrongly repeated "ready" to
    // appear.
    rig->world.StepSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "ready"}));
    EXPECT_TRUE(rig->world.LogContains("In-app purchasing initialized successfully"));
}

TEST_F(MobileIAPServiceTest, ProductsAreOwnedByTheSavedFlagBeforeTheStoreIsUpAndByReceiptsAfter) {
    // `receipts` are what the store already holds and `flags` are the ids saved as 1. `before` and
    // `after` are the ownership expected on each side of the store becoming ready, with
    // `waitAfterReady` adding seconds before the second question.
    struct Case {
        const char* product;
        std::vector<std::string> receipts;
        std::vector<const char*> flags;
        double waitAfterReady;
        bool before;
        bool after;
    };
    // Most rows give the store and the saved flag different answers to show which one counts. For
    // skip_5 both say owned, yet the answer turns false once the store is up, because it is a
    // consumable.
    const Case cases[] = {
        {"no_ads", {}, {"no_ads"}, 0, true, false},
        {"no_ads", {"no_ads"}, {}, 0, false, true},
        {"no_ads", {"pack_1"}, {}, 0, false, true},       // included in an owned pack
        {"no_ads", {}, {"pack_1"}, 0, true, false},       // through the pack's saved flag, before ready only
        {"no_ads", {"vip_club"}, {}, 0, false, true},     // included in a running subscription
        {"no_ads", {"vip_club"}, {}, 120, false, false},  // ... not once it has lapsed
        {"skip_5", {"skip_5"}, {"skip_5"}, 0, true, false},
        {"vip_club", {"vip_club"}, {}, 0, false, true},
        {"vip_club", {"vip_club"}, {"vip_club"}, 120, true, false},
        {"world_pass", {}, {}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " after " + std::to_string(c.waitAfterReady) + " s");
        // Each row needs a fresh rig: the second expects no_ads to be unowned at first, although
        // the row before it saved that flag. The extra pair stays balanced with the framework's
        // own SetUp and TearDown.
        TearDown();
        SetUp();
        behaviour.receipts = c.receipts;
        // A 60 s period is still running about 1 s after the start, but has passed in the rows
        // that wait for 121 s in all.
        behaviour.subscriptionPeriodSeconds = 60;
        for (const char* flag : c.flags)
            engine::PlayerPrefs::SetInt(flag, 1);
        Start();
        // Asked before any time passes, so the store cannot have answered and the saved flags
        // decide.
        EXPECT_EQ(iap->ProductIsBought(c.product), c.before);
        rig->world.StepSeconds(1 + c.waitAfterReady);
        ASSERT_TRUE(iap->IsReady());
        EXPECT_EQ(iap->ProductIsBought(c.product), c.after);
    }
}

TEST_F(MobileIAPServiceTest, OwnershipFollowsTheTableThroughEveryLevelButHasDependencyLooksOneLevelOneWay) {
    // A chain for this test only: "vehicle_pack" is included in "christmas_pack", which "pack_1" includes.
    auto* table = engine::Resources::Load<IAPDependencies>(MobileIAPService::DEPENDECIES_PATH);
    // Stops here if the table is missing, since the lines below write to it.
    ASSERT_NE(table, nullptr);
    // The table is a shared resource that the facade reads as well, so the edits below would leak
    // into other tests. The destructor puts the copy back even when an assertion or exception ends
    // the test early.
    struct Restore {
        IAPDependencies* table;
        decltype(IAPDependencies::productDependencies) shipped;
        ~Restore() { table->productDependencies = shipped; }
    } restore{table, table->productDependencies};
    table->productDependencies["vehicle_pack"] = {"christmas_pack"};
    table->productDependencies["christmas_pack"] = {"pack_1"};
    behaviour.receipts = {"pack_1"};
    StartReady();
    // Needs two steps up the table: vehicle_pack asks christmas_pack, which asks pack_1, and
    // pack_1 holds the receipt.
    EXPECT_TRUE(iap->ProductIsBought("vehicle_pack"));
    EXPECT_TRUE(iap->HasDependency("vehicle_pack", "christmas_pack"));
    EXPECT_FALSE(iap->HasDependency("vehicle_pack", "pack_1")) << "one level only";
    // This relation comes from the shipped table, which the edits above leave in place for no_ads.
    EXPECT_TRUE(iap->HasDependency("no_ads", "pack_1"));
    EXPECT_FALSE(iap->HasDependency("pack_1", "no_ads")) << "one way";
    EXPECT_FALSE(iap->HasDependency("world_pass", "pack_1")) << "no entry";
    // The id is refused because the store is ready; before that the same question would simply be
    // false.
    EXPECT_THROW(iap->ProductIsBought("not_sold"), engine::KeyNotFoundError);

    // A loop in the table is reported and ends; the pack's own receipt still counts.
    table->productDependencies["pack_1"] = {"vehicle_pack"};
    rig->world.ClearLog();
    // The path grows to vehicle_pack, christmas_pack, pack_1 and then meets vehicle_pack again.
    // That branch logs the error and answers false, after which pack_1's receipt makes it owned
    // and the answer travels back up.
    EXPECT_TRUE(iap->ProductIsBought("vehicle_pack"));
    EXPECT_EQ(
        rig->world.Errors(),
        (std::vector<std::string>{"The product dependency table loops through vehicle_pack; the loop is ignored."}));
}

// An id in the table that is not sold would make ownership questions throw once the store is
// ready, so this check guards the content, not the code.
TEST_F(MobileIAPServiceTest, TheShippedTableNamesOnlyCatalogueProducts) {
    Start();
    // No time has to pass, because the catalogue is recorded when the store is asked to
    // initialise, not when it answers.
    const std::vector<std::string> catalogue = Declared();
    const std::set<std::string> sold(catalogue.begin(), catalogue.end());
    const auto* table = engine::Resources::Load<IAPDependencies>(MobileIAPService::DEPENDECIES_PATH);
    ASSERT_NE(table, nullptr);
    // An empty table would pass the loop below without checking a thing.
    ASSERT_TRUE(table->productDependencies.ContainsKey("no_ads"));
    for (const auto& [product, including] : table->productDependencies) {
        EXPECT_TRUE(sold.count(product)) << product;
        for (const std::string& id : including)
            EXPECT_TRUE(sold.count(id)) << id << " under " << product;
    }
}

TEST_F(MobileIAPServiceTest, PricesComeFromTheStoreAndDiscountsAreWrittenInTheCurrencysCulture) {
    Start();
    rig->world.ClearLog();
    EXPECT_EQ(iap->GetPrice(""), "");
    EXPECT_EQ(iap->GetPrice("pack_1"), "") << "not ready";
    EXPECT_EQ(iap->GetDiscountedPrice("", 2), "");
    // The two empty ids give different messages, one for each method, while a real product before
    // start-up is reported like an unknown one.
    EXPECT_EQ(rig->world.Errors(),
              (std::vector<std::string>{"MobileIAPService.GetPrice was called with an empty product id.",
                                        "There is no product with id: pack_1",
                                        "MobileIAPService.GetDiscountedPrice was called with an empty product id."}));
    rig->world.StepSeconds(1);
    rig->world.ClearLog();
    EXPECT_EQ(iap->GetPrice("pack_1"), "$9.99");
    EXPECT_EQ(iap->GetDiscountedPrice("unknown", 2), "");
    EXPECT_EQ(rig->world.Errors(), (std::vector<std::string>{"There is no product with id: unknown"}));

    // Both US cultures use USD, so the order decides: the French one comes first and its comma,
    // non-breaking space and trailing sign must show up in the results.
    iap->SetCultures({
        {"xx-XX", "", "USD", "!", 2, ".", ",", 0},  // no region: skipped
        {"fr-US", "US", "USD", "$US", 2, ",", " ", 3},
        {"en-US", "US", "USD", "$", 2, ".", ",", 0},
    });
    // 0.99 times 1.5 is 1.485 and is written as 1,49; the bytes C2 A0 are the non-breaking space
    // in UTF-8.
    EXPECT_EQ(iap->GetDiscountedPrice("skip_5", 1.5f), "1,49\xC2\xA0$US");
    // 0.99 times 0.5 is 0.495, another halfway value that must round up, to 0,50.
    EXPECT_EQ(iap->GetDiscountedPrice("skip_5", 0.5f), "0,50\xC2\xA0$US");
    // 823.05 times 1.5 is 1234.575, written with grouped thousands and two decimals, followed by
    // the currency code.
    EXPECT_EQ(iap->GetDiscountedPrice("magic_pack", 1.5f), "1,234.58 XTS") << "no culture uses the code";
    iap->SetCultures(engine::Cultures::GetSpecificCultures());
    EXPECT_EQ(iap->GetDiscountedPrice("pack_1", 2), "$19.98");
}

TEST_F(MobileIAPServiceTest, ACompletedPurchaseIsLoggedReportedGrantedAnnouncedThenCompleted) {
    StartReady();
    // The starting count is kept so that the check is on what this purchase adds, whatever the
    // player begins with.
    const int skips = rig->skips.FreeSkips();
    std::vector<std::string> seen;
    // This listener takes a snapshot in the middle of the purchase. The five skips and both
    // analytics records must already be there, while the last store call is still the callback, so
    // the purchase is not yet confirmed.
    iap->OnPurchaseProcess.Add([&](const std::string& id) {
        seen.push_back("skips +" + std::to_string(rig->skips.FreeSkips() - skips));
        seen.push_back("payments " + std::to_string(Payments().size()));
        seen.push_back("bytebrew " + std::to_string(sdk::ByteBrew::Recorded().size()));
        const auto calls = sdk::StoreCalls::Names();
        seen.push_back(calls.back());
        seen.push_back(id);
    });
    rig->world.ClearLog();
    Buy("skip_5");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"skips +5", "payments 1", "bytebrew 2", "callback ProcessPurchase", "skip_5"}));
    // Confirmation comes after the listeners have run. If it came first, a purchase could be
    // closed at the store before its grant was applied.
    EXPECT_EQ(sdk::StoreCalls::Names().back(), "call ConfirmPendingPurchase");
    EXPECT_EQ(Payments(), (std::vector<std::string>{"skip_5"}));
    const sdk::ByteBrew::Record& purchase = sdk::ByteBrew::Recorded().back();
    EXPECT_EQ(purchase.kind, "purchase");
    EXPECT_EQ(purchase.name, "skip_5");
    EXPECT_EQ(purchase.parameters.at("store"), "Google Play Store");
    EXPECT_EQ(purchase.parameters.at("category"), "inapp");
    EXPECT_EQ(purchase.parameters.at("currency"), "USD");
    // The facade narrows the price to float before reporting it, so the comparison is made in
    // float too.
    EXPECT_FLOAT_EQ(float(purchase.revenue), 0.99f);
    // The receipt field carries the purchase data taken from the store receipt's payload, and that
    // data names the product.
    EXPECT_NE(purchase.parameters.at("receipt").find("\"productId\":\"skip_5\""), std::string::npos);
    EXPECT_FALSE(purchase.parameters.at("signature").empty());

    std::vector<std::string> lines;
    // Only lines that mention the product are kept, so unrelated log output cannot disturb the
    // expected order.
    for (const auto& entry : rig->world.Log())
        if (entry.message.find("skip_5") != std::string::npos) lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"ProcessPurchase success: skip_5", "Purchase Process skip_5",
                                               "Restored purchase: skip_5 False"}));
}

TEST_F(MobileIAPServiceTest, ARestoreGrantsAgainWithoutANewPayment) {
    behaviour.storeName = sdk::StoreNames::AppleAppStore;
    behaviour.receipts = {"pack_1"};
    StartReady();
    // Together the two products cover both kinds of restore: pack_1 held a receipt at start-up,
    // while world_pass is bought during this run.
    Buy("world_pass");
    ASSERT_EQ(Payments(), (std::vector<std::string>{"world_pass"}));
    // Taken after world_pass was bought, so the difference checked below belongs to the restore
    // alone.
    const int skips = rig->skips.FreeSkips();
    events.clear();
    rig->world.ClearLog();
    iap->RestorePurchases();
    rig->world.StepSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"processed world_pass", "processed pack_1"}));
    EXPECT_EQ(Payments(), (std::vector<std::string>{"world_pass"}))
        << "owned at start-up, or paid for earlier in this run: neither is a new payment";
    EXPECT_EQ(rig->skips.FreeSkips(), skips + 10) << "the pack was granted";
    // The grant also saves the product's flag, which is what ownership rests on in a run where the
    // store is not ready.
    EXPECT_TRUE(game::testing::PurchaseGrantRig::Flagged("pack_1"));
    EXPECT_TRUE(rig->world.LogContains("Restored purchase: pack_1 True"));
    EXPECT_TRUE(rig->world.LogContains("Restored purchase: world_pass True"));
    EXPECT_TRUE(rig->world.LogContains("Restore Successful"));
    EXPECT_TRUE(rig->world.Errors().empty());
}

TEST_F(MobileIAPServiceTest, AFailedRestoreOnlyLogsItsError) {
    behaviour.storeName = sdk::StoreNames::AppleAppStore;
    behaviour.receipts = {"pack_1"};
    behaviour.restore = sdk::RestoreAnswer::Fail;
    behaviour.restoreError = "Cannot connect to iTunes Store";
    Start();
    rig->world.ClearLog();
    // There are no extensions yet, so this logs its error at once and asks the store for nothing.
    iap->RestorePurchases();  // before the store is up
    rig->world.StepSeconds(1);
    // The store came up during the last step, so its "ready" entry is removed before checking that
    // the failed restore raises no event.
    events.clear();
    iap->RestorePurchases();
    rig->world.StepSeconds(0.5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rig->world.Errors(),
              (std::vector<std::string>{"Restore Failed with error: the store is not ready.",
                                        "Restore Failed with error: Cannot connect to iTunes Store"}));
}

TEST_F(MobileIAPServiceTest, AFailedPurchaseIsLoggedReportedAndGrantsNothing) {
    behaviour.purchase = sdk::PurchaseAnswer::Fail;
    StartReady();
    const int skips = rig->skips.FreeSkips();
    Buy("skip_5");
    // The second part is the reason's name as the adapter passed it on; the facade adds nothing to
    // it.
    EXPECT_EQ(events, (std::vector<std::string>{"failed skip_5 PaymentDeclined"}));
    EXPECT_EQ(rig->world.LogCount("Product skip_5 purchase failded, PurchaseFailureReason PaymentDeclined"), 1)
        << "once: the older callback says nothing";
    // Neither the grant nor the payment report runs, as both belong to PurchaseProcess, which a
    // failure does not reach.
    EXPECT_EQ(rig->skips.FreeSkips(), skips);
    EXPECT_TRUE(Payments().empty());
}

TEST_F(MobileIAPServiceTest, AFailedStartUpLeavesTheStoreNotReadyForTheRun) {
    behaviour.init = sdk::InitAnswer::Fail;
    behaviour.initReason = sdk::InitializationFailureReason::AppNotKnown;
    behaviour.initMessage = "Unknown app";
    // The saved flag is the only sign of ownership here, because a store that failed to start
    // supplies no receipts.
    engine::PlayerPrefs::SetInt("no_ads", 1);
    Start();
    // Ten times the start-up delay, so a late "ready" would have had time to arrive.
    rig->world.StepSeconds(5);
    EXPECT_FALSE(iap->IsReady());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(
        rig->world.LogCount("In-app purchasing failed to initialize. Reason: AppNotKnown. More details: Unknown app"),
        1);
    // With the store down, ownership stays with the saved flag for the whole run, so the player
    // keeps what was bought before.
    EXPECT_TRUE(iap->ProductIsBought("no_ads"));
    rig->world.ClearLog();
    EXPECT_EQ(iap->GetPrice("pack_1"), "");
    // The exception is thrown before the controller is touched, and the loop below confirms that
    // no purchase request reached the store.
    EXPECT_THROW(iap->StartPurchase("pack_1"), engine::InvalidOperationError);
    for (const std::string& name : sdk::StoreCalls::Names())
        EXPECT_NE(name, "call InitiatePurchase");
}

TEST_F(MobileIAPServiceTest, TheFailureMessageShowsTheTranslatedErrorAndTheReason) {
    behaviour.purchase = sdk::PurchaseAnswer::Cancel;
    StartReady();
    engine::GameObject* root = engine::GameObject::Create("Failure");
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    // Hidden at first, so that finding it active later proves the failure opened it.
    popup->SetActive(false);
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    // The numbers in the JSON are keys into the map that follows: 1 is the popup and 2 is the
    // text.
    TestComponents::Add<PurchaseFailedMessage>(*root, R"({"_popup": 1, "_errorText": 2})", {{1, popup}, {2, text}});
    // The part gets a step before the purchase, since a listener that joined after the failure was
    // raised would miss it.
    rig->world.Step();
    Buy("pack_1");
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_EQ(text->GetText(), engine::Localization::Get("Error") + ": UserCancelled");
    // Pins the translation itself; otherwise the comparison above would also hold if the lookup
    // returned an empty or wrong word.
    EXPECT_EQ(engine::Localization::Get("Error"), "Error");
}

TEST_F(MobileIAPServiceTest, TheRestoreButtonAsksTheStoreToRestore) {
    behaviour.storeName = sdk::StoreNames::AppleAppStore;
    // The receipt is filed under the App Store's id, whereas the event below must name the product
    // no_ads.
    behaviour.receipts = {"remove_ads"};
    StartReady();
    engine::GameObject* root = engine::GameObject::Create("Restore");
    auto* button = root->AddComponent<RestoreButton>();
    rig->world.Step();
    button->Restore();
    rig->world.StepSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"processed no_ads"}));
    // The receipt was already held when the store came up, so delivering it again is not a new
    // payment.
    EXPECT_TRUE(Payments().empty());
    EXPECT_TRUE(rig->world.LogContains("Restore Successful"));
}

}  // namespace
