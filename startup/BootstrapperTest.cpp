// The start-up: registration order, five initialisations per frame, the completion step, the remote-config gate
// in both orders, the first-scene decision and a service whose Initialize throws.
#include "startup/Bootstrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeindex>

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "escape/currency/CurrencyService.h"
#include "escape/currency/EscapeForBrainrotsCurrency.h"
#include "framework/assets/AssetProvider.h"
#include "framework/assets/SpriteLoader.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/input/DesktopInputService.h"
#include "framework/input/MobileInputService.h"
#include "framework/persistence/CounterService.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/persistence/SessionCounter.h"
#include "framework/persistence/TimestampService.h"
#include "framework/popups/GameCanvasService.h"
#include "framework/popups/PopupArbiter.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ticking/TickManager.h"
#include "meta/chest/ChestGameService.h"
#include "meta/keys/BotKeyManager.h"
#include "meta/keys/KeyCollectionService.h"
#include "meta/quests/QuestService.h"
#include "meta/review/InAppReviewService.h"
#include "meta/wheel/FortuneWheelService.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/switching/GameModeManager.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/ads/ZimbleAdManager.h"
#include "monetization/iap/MobileIAPService.h"
#include "monetization/iap/PurchaseProcessingService.h"
#include "monetization/offers/FullscreenInAppOfferManager.h"
#include "monetization/offers/FullscreenOfferAssetProvider.h"
#include "monetization/offers/FullscreenOfferTriggerService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "monetization/offers/OfferShortcutRotationService.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "monetization/subscription/SubscriptionRewardService.h"
#include "player/bonuses/BonusService.h"
#include "player/registry/PlayerService.h"
#include "player/stats/PlayerBikeStats.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"
#include "startup/testing/StartupRun.h"
#include "telemetry/remoteconfig/FirebaseConfig.h"
#include "telemetry/trackers/AnalyticsSaves.h"

using namespace game;
using engine::Json;
using game::testing::StartupRun;

namespace {

// The scene the start-up opens unless the obby branch or an override applies. The tests count its
// loads by this exact name, so it has to match the registered scene name.
constexpr const char* MENU = "Main Menu";

// Stand-in settings with quick, explicit timings; `remoteMs` < 0 keeps the shipped fetch delay.
Json Timings(double dependencyMs, double fetchMs, const char* dependencyStatus = "Available") {
    // The fetch status is fixed to Success, so a test that wants no remote values in time has to
    // use a failing dependency status, a delay beyond the 2000 ms fallback, or the "off" answer
    // given to Start.
    return Json{{"firebase", {{"dependencyStatus", dependencyStatus}, {"dependencyCheckDelayMs", dependencyMs}}},
                {"remoteConfig", {{"fetchDelayMs", fetchMs}, {"fetchStatus", "Success"}}}};
}

// A sprite loader (row 5: nothing else holds it) that reports `delayMs` after its Initialize, like a service
// waiting on a slow asset catalogue.
struct LateSpriteLoader : SpriteLoader {
    // In the initialiser the name in parentheses is the parameter, and the one outside is the
    // member.
    explicit LateSpriteLoader(double delayMs) : delayMs(delayMs) {}
    // Replaces the base initialisation entirely and returns without reporting. The report comes
    // from the continuation, which uses this object when the delay ends, so the loader has to stay
    // registered until then.
    void Initialize() override {
        engine::Delay(delayMs).ContinueWith([this](const engine::Task<void>& t) {
            // A delay that ends cancelled or faulted reports nothing, and the start-up would go on
            // waiting for this service.
            if (t.IsCompletedSuccessfully()) onInitialized.Invoke();
        });
    }
    double delayMs;
};

// Counter services (row 10: nothing else holds it) that fail inside Initialize, before or after reporting.
struct ThrowingCounterService : CounterService {
    // Throws before onInitialized is invoked, so subscribers never hear from this service. The
    // start-up can only count it by catching the error.
    void Initialize() override { throw std::runtime_error("counter table is corrupt"); }
};
// Covers the opposite order to the class above: the report has already gone out when the error is
// raised, so the service could be counted once for the event and once for the error.
struct ReportThenThrowCounterService : CounterService {
    void Initialize() override {
        onInitialized.Invoke();
        throw std::runtime_error("late failure");
    }
};

// Puts `service` in place of the one registered under T, in the same position of the table.
template <class T, class U>
void Replace(std::unique_ptr<U> service) {
    // T is named by the caller and U is deduced, so the replacement stays under the original key,
    // such as SpriteLoader, and lookups by that type find it. Every caller does this after Start
    // and before the first step, while the services are registered but none is initialised.
    // Pointers taken from GetAllServices before the swap do not refer to the new service.
    ServiceLocator::Current()->Unregister<T>();
    ServiceLocator::Current()->Register<T>(std::move(service));
}

}  // namespace

TEST(BootstrapperTest, RegistersTheFortyTwoServicesInTableOrder) {
    StartupRun run;
    // Start runs frame 0 inside the call, so the whole table exists without a single step of the
    // world. With no "platform" entry in the settings, row 7 is the desktop input service.
    run.Start(Timings(0, 0));
    // Lists the concrete classes, not the registration keys, because typeid on a dereferenced
    // polymorphic pointer yields the type of the actual object. Inserting or moving a registration
    // means changing this list, and also the row numbers the other tests rely on: 2, 5, 10, 25, 41
    // and 42.
    const std::vector<std::type_index> expected{typeid(TickManager),
                                                typeid(AssetProvider),
                                                typeid(SkinAssetProvider),
                                                typeid(FullscreenOfferAssetProvider),
                                                typeid(SpriteLoader),
                                                typeid(SceneLoadingService),
                                                typeid(DesktopInputService),
                                                typeid(SaveLoadService),
                                                typeid(TimestampService),
                                                typeid(CounterService),
                                                typeid(WorldsDataService),
                                                typeid(PlayerService),
                                                typeid(SkipStoreService),
                                                typeid(GameCanvasService),
                                                typeid(PopupArbiter),
                                                typeid(SessionCounter),
                                                typeid(AnalyticsSaves),
                                                typeid(RewardedAdSaveSystem),
                                                typeid(FortuneWheelService),
                                                typeid(GameModeDataStore),
                                                typeid(MoneyBank),
                                                typeid(CurrencyService),
                                                typeid(OfferShortcutRotationService),
                                                typeid(InternetConnectionChecker),
                                                typeid(FirebaseConfig),
                                                typeid(ZimbleAdManager),
                                                typeid(PlayerBikeStats),
                                                typeid(BonusService),
                                                typeid(FullscreenOfferTriggerService),
                                                typeid(SkinManager),
                                                typeid(InfernoOfferService),
                                                typeid(InAppReviewService),
                                                typeid(PurchaseProcessingService),
                                                typeid(QuestService),
                                                typeid(GameModeManager),
                                                typeid(KeyCollectionService),
                                                typeid(LevelService),
                                                typeid(WorldsSequenceController),
                                                typeid(BotKeyManager),
                                                typeid(ChestGameService),
                                                typeid(MobileIAPService),
                                                typeid(SubscriptionRewardService)};
    const std::vector<IGameService*> services = ServiceLocator::Current()->GetAllServices();
    // Stops the test on a length mismatch, since the loop below indexes both vectors with the same
    // i.
    ASSERT_EQ(services.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::type_index(typeid(*services[i])), expected[i]) << "row " << i + 1;

    // Interfaces are the keys of their rows, and the concrete classes are not.
    EXPECT_TRUE(ServiceLocator::HasService<IAdManager>());
    EXPECT_FALSE(ServiceLocator::HasService<ZimbleAdManager>());
    EXPECT_TRUE(ServiceLocator::HasService<IIAPService>());
    EXPECT_FALSE(ServiceLocator::HasService<MobileIAPService>());
    // Index 24 is row 25, FirebaseConfig. Both sides are brought to IRemoteConfig pointers before
    // comparing, because the base parts of one object can have different addresses. Equality
    // therefore shows that the interface lookup returns the very object in the table and not a
    // second instance.
    EXPECT_EQ(&ServiceLocator::GetService<IRemoteConfig>(),
              static_cast<IRemoteConfig*>(dynamic_cast<FirebaseConfig*>(services[24])));
    // The currency service was handed the mode's currency before it was registered.
    EXPECT_NE(dynamic_cast<EscapeForBrainrotsCurrency*>(
                  ServiceLocator::GetService<CurrencyService>().GetCurrency(CurrencyType::Brainrot)),
              nullptr);
    // The tick scheduler is the component of a persistent "TickManager" object.
    auto& tick = ServiceLocator::GetService<TickManager>();
    EXPECT_EQ(tick.GetGameObject()->GetName(), "TickManager");
    EXPECT_EQ(tick.GetGameObject()->GetScene(), &engine::SceneManager::GetPersistentScene());
}

TEST(BootstrapperTest, TheWebPlatformsDeviceChoosesTheInputService) {
    for (auto [device, desktop] : {std::pair{"desktop", true}, std::pair{"mobile", false}}) {
        // Declared inside the loop, so each device gets a start-up of its own and the first run is
        // torn down before the second begins.
        StartupRun run;
        Json settings = Timings(0, 0);
        settings["platform"] = {{"device", device}};
        run.Start(settings);
        IInputService& input = ServiceLocator::GetService<IInputService>();
        EXPECT_EQ(dynamic_cast<DesktopInputService*>(&input) != nullptr, desktop) << device;
        // Checking both casts ties each device to exactly one of the two classes. A third
        // implementation would fail one of the expectations.
        EXPECT_EQ(dynamic_cast<MobileInputService*>(&input) != nullptr, !desktop) << device;
    }
}

TEST(BootstrapperTest, InitialisesFiveServicesPerFrameFromTheThirdFrame) {
    StartupRun run;
    run.Start(Timings(0, 0));
    const std::vector<IGameService*> services = ServiceLocator::Current()->GetAllServices();
    // Zero stands for "never reported". It cannot be mistaken for a valid result, because the
    // earliest expected frame is 2.
    std::vector<uint64_t> reported(services.size(), 0);
    // Subscribing has to happen between Start, which builds the services, and frame 2, which
    // initialises the first five. A later subscription would miss the reports of rows 1 to 5.
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->onInitialized.Add([&reported, i] { reported[i] = engine::Time::frameCount(); });

    // The last initialisations fall in frame 10, so twelve steps cover them all and leave the
    // asset service time for its later report.
    run.world.Step(12);
    // Frame 0 registers (inside Initiailze), frame 1 starts the SDKs, frame 2 initialises rows 1-5, ... and the
    // ninth initialisation frame (frame 10) rows 41 and 42.
    for (size_t i = 0; i < services.size(); ++i) {
        if (i == 1) continue;  // the asset service reports later, on its own
        // The integer division groups the rows in fives: index 4 gives 2 + 0 = 2, index 5 gives 2
        // + 1 = 3, and index 40 gives 2 + 8 = 10.
        EXPECT_EQ(reported[i], 2 + i / Bootstrapper::SERVICES_INIT_PER_FRAME) << "row " << i + 1;
    }
    // The frame is written out here, while the loop above follows SERVICES_INIT_PER_FRAME.
    // Changing that constant keeps the loop valid but can move these two rows to another frame.
    EXPECT_EQ(reported[40], 10u);
    EXPECT_EQ(reported[41], 10u);
    // Also fails if the service never reported within the twelve steps, since its entry would
    // still be 0.
    EXPECT_GT(reported[1], 2u) << "the asset service reports after its Initialize, not inside it";
}

TEST(BootstrapperTest, CompletionRunsOnceEveryServiceHasReported) {
    StartupRun run;
    run.Start(Timings(0, 0));
    // The 1000 ms begin when row 5 is initialised in frame 2, not at Start. The twelve steps below
    // end before the delay does, which leaves 41 of the 42 services reported and the completion
    // step pending.
    Replace<SpriteLoader>(std::make_unique<LateSpriteLoader>(1000));
    auto& subscription = ServiceLocator::GetService<SubscriptionRewardService>();

    run.world.Step(12);  // every other service has reported
    EXPECT_FALSE(subscription.IsStarted());
    EXPECT_EQ(run.LoadsOf(MENU), 0);

    run.world.StepSeconds(1.0);
    EXPECT_TRUE(subscription.IsStarted());
    // An assertion rather than an expectation, because the next line dereferences the instance.
    ASSERT_NE(FullscreenInAppOfferManager::Instance(), nullptr);
    EXPECT_TRUE(FullscreenInAppOfferManager::Instance()->IsInitializing());
    run.world.StepSeconds(0.5);
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, TheLastServiceReportingAfterTheGateOpensRequestsTheScene) {
    // Remote values after 300 ms, the slow service after 3 s: the scene comes with the service.
    StartupRun run;
    run.Start(Timings(0, 300));
    // The gate opens at about 0.3 s and the last report comes at about 3 s, so the scene request
    // has to come from the service side of the two conditions.
    Replace<SpriteLoader>(std::make_unique<LateSpriteLoader>(3000));
    run.world.StepSeconds(4);

    // The start-up lasts longer than 2000 ms here, yet no timeout is logged: the fallback limits
    // only the wait for the remote values, not the wait for the services.
    EXPECT_FALSE(run.world.LogContains("Remote config loading timeout"));
    const double loaded = run.TimeOf("Remote data loaded and ready for use.");
    const double opened = run.TimeOf("REMOTE CONFIG IS LOADED: True");
    EXPECT_GT(loaded, 0.3);
    EXPECT_LT(loaded, 0.5);
    EXPECT_GE(opened, 3.0);
    EXPECT_LT(opened, 3.1);
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, WithoutAnAnswerTheFallbackOpensTheMenuAfter2000ms) {
    StartupRun run;
    run.Start(Timings(0, 0), "off");
    // Just short of the 2000 ms, so a menu opened by the services' completion alone would be
    // caught here.
    run.world.StepSeconds(1.9);
    EXPECT_EQ(run.LoadsOf(MENU), 0);
    run.world.StepSeconds(1.0);

    const double stepOne = run.TimeOf("FirebaseInit");
    const double timeout = run.TimeOf("Remote config loading timeout");
    // The wait is measured from the SDK step in frame 1, not from Start. The tolerance of 0.02 s
    // allows for the timeout being noticed on a frame boundary.
    EXPECT_NEAR(timeout - stepOne, 2.0, 0.02);
    EXPECT_LT(run.IndexOf("Remote config loading timeout"), run.IndexOf("REMOTE CONFIG IS LOADED: False"));
    // Equal log times show that the fallback leads to the scene decision at once, without waiting
    // for another frame.
    EXPECT_NEAR(run.TimeOf("REMOTE CONFIG IS LOADED: False"), timeout, 1e-9);
    EXPECT_EQ(run.LoadsOf(MENU), 1);
    EXPECT_FALSE(ServiceLocator::GetService<IRemoteConfig>().IsLoaded());
}

TEST(BootstrapperTest, ALoadAfterTheFallbackStillArrivesButOpensNoSecondScene) {
    StartupRun run;
    // The fetch ends about 500 ms after the fallback. The scene is therefore decided with "False"
    // in the log, although IsLoaded is true by the end of the run.
    run.Start(Timings(0, 2500));
    run.world.StepSeconds(4);
    EXPECT_TRUE(run.world.LogContains("Remote config loading timeout"));
    EXPECT_TRUE(ServiceLocator::GetService<IRemoteConfig>().IsLoaded());
    EXPECT_EQ(run.world.LogCount("REMOTE CONFIG IS LOADED"), 1);
    EXPECT_TRUE(run.world.LogContains("REMOTE CONFIG IS LOADED: False"));
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

// The dependency check answers after the fallback: the ready handler is subscribed late and runs a second time
// when the values arrive, which must not request the first scene again.
TEST(BootstrapperTest, AReadyHandlerRunningAgainAfterTheFallbackOpensNoSecondScene) {
    StartupRun run;
    // The delay sits in the dependency check, not in the fetch as in the test above, so the check
    // has not even answered when the fallback opens the gate at 2000 ms.
    run.Start(Timings(2500, 0));
    run.world.StepSeconds(4);
    const double timeout = run.TimeOf("Remote config loading timeout");
    const double loaded = run.TimeOf("Remote data loaded and ready for use.");
    ASSERT_GT(timeout, 0);
    EXPECT_GT(loaded, timeout) << "the handler's second run comes after the scene was requested";
    EXPECT_TRUE(ServiceLocator::GetService<IRemoteConfig>().IsLoaded());
    EXPECT_EQ(run.world.LogCount("REMOTE CONFIG IS LOADED"), 1);
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, AFailedDependencyCheckIsLoggedAndTheFallbackOpensTheGate) {
    StartupRun run;
    // The check answers after 100 ms, long before the fallback, but a failed status neither starts
    // the fetch nor opens the gate. The scene still waits for the full 2000 ms.
    run.Start(Timings(100, 0, "UnavailableMissing"));
    run.world.StepSeconds(3);
    EXPECT_TRUE(run.world.LogContains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(run.world.LogContains("Fetching data..."));
    EXPECT_FALSE(run.world.LogContains("Firebase dependencies resolved"));
    EXPECT_TRUE(run.world.LogContains("Remote config loading timeout"));
    EXPECT_TRUE(run.world.LogContains("REMOTE CONFIG IS LOADED: False"));
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, AFirstLaunchWithTheRemoteFlagGoesStraightIntoTheClassicObby) {
    // One row of the decision table. `flag` takes effect only when `answers` is true, because
    // otherwise the remote side is switched off and the flag is never delivered.
    struct Case {
        const char* name;
        bool answers;
        bool flag;
        bool bestTimeSaved;
        bool obby;
    };
    // The obby needs all three conditions: values that arrived, the flag on, and no saved best
    // time. Each later row breaks one of them. In the last row the flag is on but undelivered, so
    // the menu opens.
    for (const Case& c :
         {Case{"first launch, flag on", true, true, false, true}, Case{"best time saved", true, true, true, false},
          Case{"flag off", true, false, false, false}, Case{"fallback path", false, true, false, false}}) {
        StartupRun run;
        // Written before Start, so the value is already there when the first scene is decided. The
        // test depends on a best time being present, which marks the player as not new.
        if (c.bestTimeSaved) engine::PlayerPrefs::SetInt("best-time-world-1", 81234);
        // The explicit Json("off") gives both branches of the conditional the same type.
        run.Start(Timings(0, 0), c.answers ? Json{{"first_start_with_gameplay", c.flag}} : Json("off"));
        // Three seconds suit every row, including the fallback row, which decides only after 2000
        // ms.
        run.world.StepSeconds(3);
        // The first scene was decided (its log line), and the flag's branch opens the obby instead of the menu.
        EXPECT_EQ(run.world.LogCount("REMOTE CONFIG IS LOADED"), 1) << c.name;
        EXPECT_EQ(run.LoadsOf("Classic Obby World"), c.obby ? 1 : 0) << c.name;
        EXPECT_EQ(run.LoadsOf(MENU), c.obby ? 0 : 1) << c.name;
    }
}

TEST(BootstrapperTest, AMalformedStartFlagReadsAsOff) {
    StartupRun run;
    // The values do arrive here, and with no best time saved a flag read as on would open the
    // obby. The menu therefore shows that the unreadable text counted as false.
    run.Start(Timings(0, 0), Json{{"first_start_with_gameplay", "maybe"}});
    run.world.StepSeconds(1);
    EXPECT_TRUE(run.world.LogContains("ConfigValue 'maybe' is not a boolean value"));
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, AServiceThatThrowsInInitializeIsLoggedCountedAndSkipped) {
    StartupRun run;
    run.Start(Timings(0, 0));
    Replace<CounterService>(std::make_unique<ThrowingCounterService>());
    // Fetched after the replacement, so the list holds the throwing service and not the one it
    // displaced.
    const std::vector<IGameService*> services = ServiceLocator::Current()->GetAllServices();
    int reports = 0;
    for (IGameService* s : services)
        s->onInitialized.Add([&reports] { ++reports; });

    run.world.StepSeconds(1);
    EXPECT_TRUE(run.world.LogContains(
        "Bootstrapper: ThrowingCounterService.Initialize failed: runtime_error: counter table is corrupt"));
    // 42 services less the one that threw before reporting. The completion step still runs, as the
    // next line checks, so the failed service is counted without its onInitialized event being
    // raised.
    EXPECT_EQ(reports, 41) << "every later service was still initialised";
    EXPECT_TRUE(ServiceLocator::GetService<SubscriptionRewardService>().IsStarted());
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, AServiceThatReportsAndThenThrowsCountsOnce) {
    // Counted twice, it would complete the start-up before the slow service has reported.
    StartupRun run;
    run.Start(Timings(0, 0));
    // With the sprite loader outstanding, the other 41 services give a count of 41. Counting this
    // one twice would make it 42 and complete the start-up too early.
    Replace<CounterService>(std::make_unique<ReportThenThrowCounterService>());
    Replace<SpriteLoader>(std::make_unique<LateSpriteLoader>(1000));
    auto& subscription = ServiceLocator::GetService<SubscriptionRewardService>();
    // Long enough for every initialisation frame, but well within the sprite loader's 1000 ms. The
    // further second below takes the run past that delay.
    run.world.StepSeconds(0.5);
    EXPECT_TRUE(run.world.LogContains("ReportThenThrowCounterService.Initialize failed"));
    EXPECT_FALSE(subscription.IsStarted());
    run.world.StepSeconds(1);
    EXPECT_TRUE(subscription.IsStarted());
    EXPECT_EQ(run.LoadsOf(MENU), 1);
}

TEST(BootstrapperTest, ASceneOverrideOpensInPlaceOfTheFirstScene) {
    StartupRun run;
    // The scene has to be known to the scene manager before the start-up asks for it, so it is
    // registered ahead of Start.
    engine::SceneManager::RegisterScene("Test Track", [](engine::Scene&) { return true; });
    run.Start(Timings(0, 0), nullptr, "Test Track");
    run.world.StepSeconds(1);
    // The override changes only which scene is opened. The remote gate and the decision's log line
    // still take their usual course.
    EXPECT_TRUE(run.world.LogContains("REMOTE CONFIG IS LOADED: True"));
    EXPECT_EQ(run.LoadsOf("Test Track"), 1);
    EXPECT_EQ(run.LoadsOf(MENU), 0);
}
