// The store stand-in: initialisation answers after their delay, per-store ids and prices, purchase outcomes and
// refusals, receipts kept across runs, subscriptions lapsing on the wall clock, restores, and the store.jsonl record.
#include "sdk/store/Purchasing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "sdk/settings/Settings.h"
#include "sdk/store/StoreCalls.h"

namespace sdk {
namespace {

// Notes every callback as a line ("ready", "process no_ads", "failed skip_5 UserCancelled").
class RecordingListener : public IStoreListener {
public:
    std::vector<std::string> events;
    // Null until the store reports ready, so a test may start purchases only after a start-up that
    // succeeded.
    IStoreController* controller = nullptr;
    IExtensionProvider* extensions = nullptr;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> receipts;  // of the processed purchases

    void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        events.push_back("ready");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>& message) override {
        // The message is appended only when the optional holds a value, so an empty string passed
        // as a value would show up as a trailing space.
        events.push_back(std::string("init failed ") + ToString(reason) + (message ? " " + *message : ""));
    }
    // The answer decides what the store does next: Complete closes the purchase, which uses up a
    // consumable and lets it be bought again.
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
        events.push_back("process " + e.purchasedProduct.definition.id);
        receipts.push_back(e.purchasedProduct.receipt);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& failure) override {
        events.push_back("failed " + product.definition.id + " " + ToString(failure.reason));
    }
    // The store reports each failure through both overloads. Recording this one too would put two
    // lines in the events for one failure.
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

// The order matters, since products are listed and restored in catalogue order. Only no_ads goes
// by another id on one of the stores, so it alone shows whether game ids and store ids are kept
// apart.
ConfigurationBuilder Catalogue() {
    ConfigurationBuilder builder = ConfigurationBuilder::Instance();
    builder.AddProduct("skip_5", ProductType::Consumable)
        .AddProduct("pack_1", ProductType::NonConsumable)
        .AddProduct("vip_club", ProductType::Subscription)
        .AddProduct("no_ads", ProductType::NonConsumable,
                    {{StoreNames::GooglePlay, "no_ads"}, {StoreNames::AppleAppStore, "remove_ads"}});
    return builder;
}

class PurchasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are static and outlive each test, while some tests compare the whole list,
        // so leftovers would break them.
        StoreCalls::Clear();
        behaviour.initDelaySeconds = 0.5;
        behaviour.purchase = PurchaseAnswer::Approve;
        behaviour.purchaseDelaySeconds = 0.2;
        // Prices are looked up by store-specific id; pack_1 has the same id on both stores used
        // here. Decimal(499, 2) is 499 with two decimal places, that is 4.99.
        behaviour.prices["pack_1"] = {"4,99 €", engine::Decimal(499, 2), "EUR"};
        Purchasing::Configure(behaviour);
    }
    // The configuration is process-wide, so it goes back to the defaults for whatever test runs
    // next in the same process.
    void TearDown() override { Purchasing::Configure(StoreBehaviour{}); }

    // Starts the store in `world` and waits until it answered.
    void StartStore(engine::testing::TestWorld& world, RecordingListener& listener) {
        // Tests change their own copy of the behaviour after SetUp has handed it over, so it has
        // to be passed again or those changes would not reach the store.
        Purchasing::Configure(behaviour);
        Purchasing::Initialize(listener, Catalogue());
        // One second is well past the 0.5 s start-up delay, so the answer, if there is to be one,
        // has arrived on return.
        world.StepSeconds(1);
    }
    // Needs a store that is ready, because it goes through the controller. The 0.5 s step exceeds
    // the 0.2 s purchase delay, so the outcome is already in the events on return.
    void Buy(engine::testing::TestWorld& world, RecordingListener& listener, const std::string& id) {
        listener.controller->InitiatePurchase(id);
        world.StepSeconds(0.5);
    }

    StoreBehaviour behaviour;
};

TEST_F(PurchasingTest, TheStoreIsReadyAfterItsDelayWithEachStoresIdsAndPrices) {
    behaviour.storeName = StoreNames::AppleAppStore;
    engine::testing::TestWorld world;
    RecordingListener listener;
    Purchasing::Configure(behaviour);
    Purchasing::Initialize(listener, Catalogue());
    // The two steps bracket the 0.5 s delay: nothing at 0.4 s, ready by 0.6 s. StartStore would
    // step over both moments at once.
    world.StepSeconds(0.4);
    EXPECT_TRUE(listener.events.empty());
    world.StepSeconds(0.2);
    // An assertion that ends the test, because the lines below dereference the controller that
    // this callback sets.
    ASSERT_EQ(listener.events, (std::vector<std::string>{"ready"}));

    std::vector<std::string> ids;
    for (const Product* p : listener.controller->AllProducts())
        ids.push_back(p->definition.id + "=" + p->definition.storeSpecificId);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"skip_5=skip_5", "pack_1=pack_1", "vip_club=vip_club", "no_ads=remove_ads"}));
    const Product* pack = listener.controller->WithID("pack_1");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->metadata.localizedPriceString, "4,99 €");
    EXPECT_EQ(pack->metadata.isoCurrencyCode, "EUR");
    // The settings hold no price for skip_5, so it is offered at the default one.
    EXPECT_EQ(listener.controller->WithID("skip_5")->metadata.localizedPriceString, "$0.99") << "the default price";
    EXPECT_EQ(listener.controller->WithID("other"), nullptr);

    // The record, in memory and in store.jsonl.
    EXPECT_EQ(StoreCalls::Names(), (std::vector<std::string>{"call Initialize", "callback OnInitialized"}));
    std::ifstream in(world.DataDir() / StoreCalls::FILE_NAME);
    std::string first;
    std::getline(in, first);
    const auto line = engine::ParseJson(first);
    EXPECT_EQ(line["name"], "Initialize");
    EXPECT_EQ(line["args"]["store"], "AppleAppStore");
}

TEST_F(PurchasingTest, AFailedOrSilentStartUpReportsOnceOrNever) {
    struct Case {
        InitAnswer init;
        const char* message;
        std::vector<std::string> events;
    };
    // The first two cases differ only in the message. An empty setting must reach the listener as
    // no message at all, or the expected line would end in a space.
    const Case cases[] = {
        {InitAnswer::Fail, "", {"init failed NoProductsAvailable"}},
        {InitAnswer::Fail, "no network", {"init failed NoProductsAvailable no network"}},
        {InitAnswer::Never, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        behaviour.init = c.init;
        behaviour.initReason = InitializationFailureReason::NoProductsAvailable;
        behaviour.initMessage = c.message;
        engine::testing::TestWorld world;
        RecordingListener listener;
        StartStore(world, listener);
        // Steps on to six seconds in all, so a late answer or a repeated failure report would be
        // caught.
        world.StepSeconds(5);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(PurchasingTest, PurchasesEndAsTheSettingsSayAndOwnedProductsAreRefused) {
    struct Case {
        PurchaseAnswer answer;
        std::vector<std::string> ids;
        std::vector<std::string> events;
    };
    // A second purchase is refused only while the first leaves something owned. pack_1 keeps its
    // receipt and vip_club runs for the default 30 days, so both end in DuplicateTransaction;
    // skip_5 is used up once completed and goes through twice. An id outside the catalogue still
    // reaches the listener as a product carrying that id, although WithID gives null for it.
    const Case cases[] = {
        {PurchaseAnswer::Approve, {"pack_1"}, {"process pack_1"}},
        {PurchaseAnswer::Ask, {"pack_1"}, {"process pack_1"}},  // headless: approved without a dialog
        {PurchaseAnswer::Cancel, {"pack_1"}, {"failed pack_1 UserCancelled"}},
        {PurchaseAnswer::Fail, {"pack_1"}, {"failed pack_1 SignatureInvalid"}},
        {PurchaseAnswer::Approve, {"pack_1", "pack_1"}, {"process pack_1", "failed pack_1 DuplicateTransaction"}},
        {PurchaseAnswer::Approve, {"skip_5", "skip_5"}, {"process skip_5", "process skip_5"}},
        {PurchaseAnswer::Approve,
         {"vip_club", "vip_club"},
         {"process vip_club", "failed vip_club DuplicateTransaction"}},
        {PurchaseAnswer::Approve, {"other"}, {"failed other ProductUnavailable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids) + " " + ::testing::PrintToString(c.events));
        behaviour.purchase = c.answer;
        // Differs from the default PaymentDeclined, so the Fail case proves that the configured
        // reason is used.
        behaviour.purchaseReason = PurchaseFailureReason::SignatureInvalid;
        // Each case needs its own application, since one application starts one store, and must
        // begin without receipts: a pack_1 left from the case before would turn its purchase into
        // DuplicateTransaction.
        engine::testing::TestWorld world;
        RecordingListener listener;
        StartStore(world, listener);
        // Drops the "ready" line so that only purchase outcomes are compared.
        listener.events.clear();
        for (const std::string& id : c.ids)
            Buy(world, listener, id);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(PurchasingTest, ASecondPurchaseWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    engine::testing::TestWorld world;
    RecordingListener listener;
    StartStore(world, listener);
    StoreCalls::Clear();
    listener.events.clear();
    // No time passes between the two calls, so the first purchase is still inside its 0.2 s delay
    // when the second is asked for.
    listener.controller->InitiatePurchase("pack_1");
    listener.controller->InitiatePurchase("no_ads");
    world.StepSeconds(0.5);
    // The refusal arrives before the outcome of the purchase that was started first, so callbacks
    // need not follow the order of the calls.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failed no_ads ExistingPurchasePending", "process pack_1"}));
    // The refusal is one record although two listener overloads are called. ConfirmPendingPurchase
    // appears without the test calling it, because the listener answered Complete.
    EXPECT_EQ(StoreCalls::Names(),
              (std::vector<std::string>{"call InitiatePurchase", "call InitiatePurchase", "callback OnPurchaseFailed",
                                        "callback ProcessPurchase", "call ConfirmPendingPurchase"}));
}

TEST_F(PurchasingTest, ReceiptsOutliveTheRunAndSeededOnesCountFromTheFirstLaunch) {
    behaviour.receipts = {"no_ads"};
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "store-receipts-test";
    // Clears what an earlier run may have left behind: a failed assertion returns before the
    // clean-up at the end of the test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::testing::TestWorld::Options options;
    options.dataDir = dir;
    {
        // The inner scope ends the first application before the second starts on the same
        // directory, as two launches of one game would.
        engine::testing::TestWorld first(options);
        RecordingListener listener;
        StartStore(first, listener);
        EXPECT_TRUE(listener.controller->WithID("no_ads")->hasReceipt);
        EXPECT_FALSE(listener.controller->WithID("pack_1")->hasReceipt);
        Buy(first, listener, "pack_1");
        Buy(first, listener, "skip_5");
        const Product* pack = listener.controller->WithID("pack_1");
        ASSERT_TRUE(pack->hasReceipt);
        const auto receipt = engine::ParseJson(pack->receipt);
        EXPECT_EQ(receipt["Store"], "GooglePlay");
        EXPECT_EQ(receipt["TransactionID"], pack->transactionID);
        // The purchase data is a JSON text stored as a string inside the receipt's JSON, so it
        // needs a parse of its own.
        EXPECT_EQ(engine::ParseJson(receipt["Payload"]["json"].get<std::string>())["productId"], "pack_1");
        EXPECT_FALSE(receipt["Payload"]["signature"].get<std::string>().empty());
        EXPECT_FALSE(listener.controller->WithID("skip_5")->hasReceipt) << "a completed consumable is used up";
    }
    engine::testing::TestWorld second(options);
    // With no seeded receipts in the second run, no_ads can be owned only because the first run
    // wrote it to the file.
    behaviour.receipts.clear();
    RecordingListener listener;
    StartStore(second, listener);
    EXPECT_TRUE(listener.controller->WithID("no_ads")->hasReceipt);
    EXPECT_TRUE(listener.controller->WithID("pack_1")->hasReceipt);
    EXPECT_FALSE(listener.controller->WithID("skip_5")->hasReceipt);
    std::filesystem::remove_all(dir);
}

TEST_F(PurchasingTest, AnUnreadableReceiptsFileIsKeptAsideAndTheStoreStillStarts) {
    engine::testing::TestWorld world;
    // Written after the world has made its data directory but before the store starts and reads
    // the file.
    engine::testing::WriteFile(world.DataDir() / Purchasing::RECEIPTS_FILE, "{not json");
    RecordingListener listener;
    StartStore(world, listener);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready"}));
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "store-receipts.json.unreadable"));
    EXPECT_TRUE(world.LogContains("cannot be read"));
}

TEST_F(PurchasingTest, ASubscriptionRunsForItsPeriodOnTheWallClockThenCanBeBoughtAgain) {
    // Buying steps 0.5 s with the purchase settling at 0.2 s, so about 0.3 s of the ten have run
    // at the first check. Ten more seconds make 10.3 s, just past the end.
    behaviour.subscriptionPeriodSeconds = 10;
    engine::testing::TestWorld world;
    RecordingListener listener;
    StartStore(world, listener);
    Buy(world, listener, "vip_club");
    // The same pointer is read after the lapse and again after the second purchase, so the store
    // has to update its products in place, not replace them.
    const Product* vip = listener.controller->WithID("vip_club");
    EXPECT_TRUE(SubscriptionManager(*vip).GetSubscriptionInfo().IsSubscribed());
    world.StepSeconds(10);
    // A lapsed subscription keeps its receipt; what permits a new purchase is the expiry, not a
    // missing receipt.
    EXPECT_TRUE(vip->hasReceipt);
    EXPECT_FALSE(SubscriptionManager(*vip).GetSubscriptionInfo().IsSubscribed());
    listener.events.clear();
    Buy(world, listener, "vip_club");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"process vip_club"}));
    EXPECT_TRUE(SubscriptionManager(*vip).GetSubscriptionInfo().IsSubscribed());
    EXPECT_THROW(SubscriptionManager(*listener.controller->WithID("pack_1")).GetSubscriptionInfo(),
                 engine::InvalidOperationError);
}

TEST_F(PurchasingTest, ARestoreOnTheAppStoreRedeliversOwnedProductsThenAnswers) {
    struct Case {
        const char* store;
        RestoreAnswer answer;
        std::vector<std::string> events;
    };
    // Successful restores append an empty error text, hence the space at the end of "restore ok ".
    // On Google Play the call does not throw but answers with an error, even though the settings
    // say Ok.
    const Case cases[] = {
        {StoreNames::AppleAppStore,
         RestoreAnswer::Ok,
         {"process pack_1", "process vip_club", "process no_ads", "restore ok "}},
        {StoreNames::AppleAppStore, RestoreAnswer::Fail, {"restore failed No transactions to restore."}},
        {StoreNames::GooglePlay,
         RestoreAnswer::Ok,
         {"restore failed Restoring transactions is only offered by the App Store."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        behaviour.storeName = c.store;
        behaviour.restore = c.answer;
        // Receipts are given by store-specific id, so no_ads is listed under both of its names. On
        // the App Store only remove_ads matches it, and the product is redelivered once.
        behaviour.receipts = {"pack_1", "vip_club", "remove_ads", "no_ads"};
        engine::testing::TestWorld world;
        RecordingListener listener;
        StartStore(world, listener);
        listener.events.clear();
        listener.extensions->GetAppleExtensions().RestoreTransactions([&](bool ok, const std::string& error) {
            listener.events.push_back(std::string(ok ? "restore ok " : "restore failed ") + error);
        });
        // Outlasts the default restore delay of 0.5 s, while the listener captured by reference is
        // still alive.
        world.StepSeconds(1);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(PurchasingTest, NothingReachesADestroyedListener) {
    engine::testing::TestWorld world;
    auto listener = std::make_unique<RecordingListener>();
    // Initialises directly, because StartStore would wait for the answer and the listener must be
    // gone before the 0.5 s are over.
    Purchasing::Initialize(*listener, Catalogue());
    listener.reset();
    world.StepSeconds(1);
    // The callback is still recorded when its listener no longer exists, so a record does not
    // prove that the game received it.
    EXPECT_EQ(StoreCalls::Names(), (std::vector<std::string>{"call Initialize", "callback OnInitialized"}));
}

TEST_F(PurchasingTest, SettingsAreReadWithTheirDefaultsAndBadEntriesAreLoggedAndLeftOut) {
    engine::testing::TestWorld world;
    // Good and bad entries are mixed on purpose: one bad value must not cost the others. The
    // number 3 among the receipts is dropped and the string beside it kept.
    Purchasing::Configure(Settings(engine::ParseJson(R"({"store": {
        "store_name": "AppleAppStore", "init": "never", "purchase": "maybe", "purchase_reason": "PaymentDeclined",
        "prices": {"pack_1": {"text": "1,99 €", "amount": 1.99, "currency": "EUR"}, "skip_5": {"text": "$1"}},
        "receipts": ["no_ads", 3], "restore": "fail", "subscription_period_s": 60}})")));
    const StoreBehaviour& b = Purchasing::Configuration();
    EXPECT_EQ(b.storeName, "AppleAppStore");
    EXPECT_EQ(b.init, InitAnswer::Never);
    EXPECT_EQ(b.purchase, PurchaseAnswer::Ask) << "an unknown answer keeps the default";
    EXPECT_EQ(b.purchaseReason, PurchaseFailureReason::PaymentDeclined);
    ASSERT_EQ(b.prices.count("pack_1"), 1u);
    // The JSON number 1.99 has to become exactly 199 with two decimals, without binary rounding
    // error.
    EXPECT_EQ(b.prices.at("pack_1").amount, engine::Decimal(199, 2));
    EXPECT_EQ(b.prices.count("skip_5"), 0u) << "a price without amount and currency is left out";
    EXPECT_EQ(b.receipts, (std::vector<std::string>{"no_ads"}));
    EXPECT_EQ(b.restore, RestoreAnswer::Fail);
    EXPECT_EQ(b.subscriptionPeriodSeconds, 60);
    EXPECT_TRUE(world.LogContains("unknown store.purchase 'maybe'"));
    EXPECT_TRUE(world.LogContains("the price of skip_5"));

    // Each reading starts from the defaults, not from the previous configuration: "init" was
    // "never" above and is Ready again once the key is absent.
    Purchasing::Configure(Settings(engine::ParseJson(R"({"store": {"store_name": "Steam"}})")));
    EXPECT_EQ(Purchasing::Configuration().storeName, "GooglePlay");
    EXPECT_EQ(Purchasing::Configuration().init, InitAnswer::Ready);
}

}  // namespace
}  // namespace sdk
