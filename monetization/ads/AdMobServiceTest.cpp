// The ads layer over the ads stand-in on a simulated clock: loads, retries, the cooldown, the held reward, show
// failures, the views and paid impressions, with every event checked to come on the main thread.
#include "monetization/ads/AdMobService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"
#include "framework/threading/UThread.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/attribution/AttributionCalls.h"

using namespace game;
using sdk::AdFormat;
using sdk::AdsCalls;

namespace {

// The spelling matters: the paid-impression test builds the unit it expects as "unit/" plus
// sdk::ToString(format), so renaming an id here breaks that comparison.
const AdMobService::AdUnitSet kIds{"unit/interstitial", "unit/rewarded", "unit/banner", "unit/mrec"};

// Every event of one service, in the order raised, each checked to come on the main thread.
struct EventLog {
    // The handlers hold this log's address. The log must stay where it was built, and nothing may
    // be raised once it is gone; moving the unique_ptr that owns it is fine.
    explicit EventLog(AdMobService& s) {
        Hook(s.OnInterstitialClosed, "InterstitialClosed");
        Hook(s.OnRewardedLoaded, "RewardedLoaded");
        Hook(s.OnRewardedClosed, "RewardedClosed");
        Hook(s.OnUserEarnedReward, "UserEarnedReward");
        Hook(s.OnInterstitialShow, "InterstitialShow");
        Hook(s.OnInterstitialClicked, "InterstitialClicked");
        Hook(s.OnInterstitialShowFailed, "InterstitialShowFailed");
        Hook(s.OnRewardedShow, "RewardedShow");
        Hook(s.OnRewardedClick, "RewardedClick");
        Hook(s.OnRewardedShowFailed, "RewardedShowFailed");
        Hook(s.OnSDKInitialized, "SDKInitialized");
        // The name goes through Note like the other events, for the order and the thread check;
        // the payload is kept apart in `paid`.
        s.OnAdPaid.Add([this](PaidInfo info) {
            Note("AdPaid");
            paid.push_back(info);
        });
    }
    void Hook(engine::Event<>& event, std::string name) {
        // The name is captured by value because the parameter ends with Hook while the handler
        // lives on in the event.
        event.Add([this, name] { Note(name); });
    }
    void Note(const std::string& name) {
        names.push_back(name);
        // A wrong thread is only recorded here. The failure is reported by TearDown, or by the
        // test itself where it drops the log early.
        if (std::this_thread::get_id() != main) offMainThread.push_back(name);
    }
    int Count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }
    // Gives -1 for an event not raised, which sorts before index 0. A check that one event came
    // before another therefore passes when the first is missing, so it needs a count of that event
    // beside it.
    int IndexOf(const std::string& name) const {
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : int(it - names.begin());
    }

    // Taken at construction, so the log has to be built on the thread that steps the world.
    std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> names;
    std::vector<std::string> offMainThread;
    std::vector<PaidInfo> paid;
};

// A test edits `ads` first, then calls Make, which hands it to the SDK and builds the service;
// time then moves only when the test steps the world. Members are destroyed in reverse order, so a
// log still held goes before the world that holds the service.
class AdMobServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded calls are static and outlive a test, so counts such as "one Initialize"
        // hold only from an empty record.
        AdsCalls::Clear();
        sdk::AttributionCalls::Clear();
        ads.initDelaySeconds = 0.1;
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Mrec}) {
            ads.Of(format).loadLatencySeconds = 0.1;
            ads.Of(format).durationSeconds = 1;
        }
        // A shown ad then runs its 1 s and closes without input: the cooldown test shows one at 99
        // s and expects the close near 100 s.
        ads.autoAction = sdk::AdAutoAction::Watch;
        sdk::MobileAds::SeedFill(7);
    }
    void TearDown() override {
        // There is no log when a test built its service without Make or reset the log itself.
        if (log) {
            // The streamed text is evaluated only when the expectation fails, so the [0] is not
            // reached on an empty list.
            EXPECT_TRUE(log->offMainThread.empty()) << "raised off the main thread: " << log->offMainThread[0];
        }
        // The behaviour belongs to the SDK and not to this fixture; left in place it would carry
        // over into the next test.
        sdk::MobileAds::Configure(sdk::AdsBehaviour{});
    }

    // A service on a fresh object, started with the behaviour set up so far; its events go to `log`.
    AdMobService* Make(const AdMobService::AdUnitSet& ids = kIds) {
        // The behaviour has to be in place before the service starts the SDK and loads. A change
        // made later in a test goes through MutableConfiguration.
        sdk::MobileAds::Configure(ads);
        AdMobService* service = engine::GameObject::Create("AdMobService")->AddComponent<AdMobService>();
        // Ids and log are both attached before a frame is stepped, so the first load finds its
        // unit and the log misses no start-up event.
        service->SetIDs(ids);
        log = std::make_unique<EventLog>(*service);
        return service;
    }
    // A service whose interstitial and rewarded ads are loaded.
    AdMobService* MakeLoaded() {
        AdMobService* service = Make();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. A time-out is reported, but the caller still gets the service.
        EXPECT_TRUE(world->StepUntil([&] { return service->CanShowInterstitial() && service->CanShowRewarded(); }));
        return service;
    }
    // The moments interstitial loads were requested, not when they were answered; with no load
    // latency the gap between two of them is the retry wait.
    std::vector<double> LoadTimes() const { return AdsCalls::TimesOf("InterstitialAd.Load", "interstitial"); }
    // Differences between neighbours: {0, 2, 6} gives {2, 4}. Fewer than two times give an empty
    // list.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        for (size_t i = 1; i < times.size(); ++i)
            gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }

    // A fresh world for the next case of a table (the old one and its service go first).
    void Restart() {
        log.reset();
        // Reset before the new world is made: plain assignment would build the new one while the
        // old one still exists.
        world.reset();
        world = std::make_unique<engine::testing::TestWorld>(engine::testing::TestWorld::FrameStep(0.02));
        // Cleared after the old world is gone, so calls made while it was torn down do not count
        // for the next case. `ads` is not reset here; a case has to undo its own changes to it.
        AdsCalls::Clear();
        sdk::AttributionCalls::Clear();
    }

    // Frames are 0.02 s long, so the tolerance of 0.1 s used in the timing checks is five frames.
    std::unique_ptr<engine::testing::TestWorld> world =
        std::make_unique<engine::testing::TestWorld>(engine::testing::TestWorld::FrameStep(0.02));
    sdk::AdsBehaviour ads;
    std::unique_ptr<EventLog> log;
};

TEST_F(AdMobServiceTest, TheSdkStartsBeforeTheFirstFrameThenBothFullScreenFormatsLoad) {
    AdMobService* service = Make();
    EXPECT_EQ(AdMobService::Instance(), service);
    // Enough for the 0.1 s of SDK start plus the 0.1 s of loading.
    world->StepSeconds(1);
    EXPECT_TRUE(service->CanShowInterstitial());
    EXPECT_TRUE(service->CanShowRewarded());
    EXPECT_EQ(AdsCalls::TimesOf("MobileAds.Initialize", "").size(), 1u);
    EXPECT_TRUE(world->LogContains("[AdMob] Interstitial loaded"));
    EXPECT_TRUE(world->LogContains("[AdMob] Rewarded loaded"));
    // The loads come from the SDK's start; the event follows them.
    EXPECT_LT(log->IndexOf("SDKInitialized"), log->IndexOf("RewardedLoaded"));
    // Also backs the order check above, which would pass with an index of -1 if the event had not
    // come.
    EXPECT_EQ(log->Count("SDKInitialized"), 1);
    // A second start (the tracking prompt's entry) loads nothing more.
    service->OnATTComplete(0);
    world->StepSeconds(1);
    EXPECT_EQ(AdsCalls::TimesOf("MobileAds.Initialize", "").size(), 1u);
}

TEST_F(AdMobServiceTest, AScenePlacesItWithItsIdsAndCooldown) {
    // Make is not used here because the ids come from the scene data, so the behaviour is handed
    // over by hand and no log exists.
    sdk::MobileAds::Configure(ads);
    engine::GameObject* object = engine::GameObject::Create("AdMobService");
    // The keys are the names of the component's private fields, so renaming a field breaks scenes
    // as well as this test.
    auto* service = TestComponents::Add<AdMobService>(*object, R"({
        "androidIds": {"interstitial": "a/1", "rewarded": "a/2", "banner": "a/3", "mrec": "a/4"},
        "iosIds": {"interstitial": "i/1"},
        "interstitialCooldown": 30})");
    EXPECT_EQ(service->IDs().interstitial, "a/1");
    EXPECT_EQ(service->IDs().mrec, "a/4");
    EXPECT_FLOAT_EQ(service->GetInterstitialCooldown(), 30);
    EXPECT_TRUE(world->Errors().empty());
    world->StepSeconds(1);
    const auto& calls = AdsCalls::Recorded();
    auto load = std::find_if(calls.begin(), calls.end(), [](auto& r) { return r.name == "InterstitialAd.Load"; });
    ASSERT_NE(load, calls.end());
    // Both id sets name an interstitial; the load must take the Android one, "a/1", and not "i/1".
    EXPECT_EQ(load->unit, "a/1");
}

TEST_F(AdMobServiceTest, BannerSizeFollowsTheSafeAreaAndTheDensity) {
    struct Case {
        int width, height;
        float dpi;
        engine::Rect safe;
        sdk::AdSize expected;
        const char* line;
    };
    // A leaderboard is 728 x 90 units, a unit being dpi / 160 pixels. At 420 dpi it is 1911 pixels
    // wide and cannot fit in 1080. At 264 dpi it is about 1201 x 149, within 2048 and under 15 %
    // of 1536, which is 230. With a dpi of 0 the standard banner is expected, however wide the
    // screen.
    const Case cases[] = {
        {1080, 2400, 420, {0, 50, 1080, 2300}, sdk::AdSize::Banner(), "Safe width:1080, Safe height:2300, DPI:420"},
        {2048, 1536, 264, {0, 0, 2048, 1536}, sdk::AdSize::Leaderboard(), "Safe width:2048, Safe height:1536, DPI:264"},
        {1920, 1080, 0, {0, 0, 1920, 1080}, sdk::AdSize::Banner(), "Safe width:1920, Safe height:1080, DPI:0"},
    };
    engine::RenderSystem& render = engine::RenderSystem::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        render.SetHeadlessScreenSize(c.width, c.height);
        render.SetScreenDpi(c.dpi);
        render.SetSafeArea(c.safe);
        // Without this a line logged by an earlier row could satisfy the check below.
        world->ClearLog();
        const sdk::AdSize size = AdMobService::ChooseBannerSize();
        EXPECT_EQ(size.Width, c.expected.Width);
        EXPECT_EQ(size.Height, c.expected.Height);
        EXPECT_TRUE(world->LogContains(c.line));
    }
    // The banner takes the size chosen when it is made.
    AdMobService* service = Make();
    // The last row's screen is still set, 1920 x 1080 with a dpi of 0, hence the standard banner.
    service->ShowBanner(sdk::AdPosition::Bottom);
    ASSERT_NE(service->bannerView(), nullptr);
    EXPECT_EQ(service->bannerView()->GetSize(), sdk::AdSize::Banner());
}

TEST_F(AdMobServiceTest, FailedLoadsWaitTwiceAsLongEachTimeUpToAMinuteAndASuccessStartsOver) {
    ads.interstitial.fill = 0;
    // With no latency a failure comes back at once, so the gaps measure the wait alone.
    ads.interstitial.loadLatencySeconds = 0;
    AdMobService* service = Make();
    // Eight loads are the first one and seven retries. Their waits add up to 190 s, about 9500
    // frames, which is why the limit is raised.
    ASSERT_TRUE(world->StepUntil([&] { return LoadTimes().size() >= 8; }, 20000));
    // The wait is 2 to the power of the failure count, with the count stopped at 6 for this
    // purpose: the seventh failure waits 64 s, not 128.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    const std::vector<double> gaps = Gaps(LoadTimes());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 0.1) << "wait before load " << i + 2;
    EXPECT_TRUE(world->LogContains("[AdMob] Interstitial failed to load: No ad to show."));
    // The eighth load has been requested but its failure is not handled yet. The count itself runs
    // past 6; only the wait is capped.
    EXPECT_EQ(service->RetryInterstitial(), 7);

    // The next retry is served: the count starts over, so the next failure waits 2 s again.
    sdk::MobileAds::MutableConfiguration().interstitial.fill = 1;
    ASSERT_TRUE(world->StepUntil([&] { return service->CanShowInterstitial(); }, 20000));
    EXPECT_EQ(service->RetryInterstitial(), 0);
    // Set before the show, because the load that follows the show is the one that has to fail.
    sdk::MobileAds::MutableConfiguration().interstitial.fill = 0;
    service->ShowInterstitial();
    ASSERT_TRUE(world->StepUntil([&] { return log->Count("InterstitialClosed") == 1; }));
    // The load that followed the show is already counted as the last one here, so the next is its
    // first retry, due after 2 s rather than the 64 s reached earlier.
    const size_t before = LoadTimes().size();
    ASSERT_TRUE(world->StepUntil([&] { return LoadTimes().size() == before + 1; }, 20000));
    EXPECT_NEAR(LoadTimes().back() - LoadTimes()[before - 1], 2, 0.1);
}

TEST_F(AdMobServiceTest, ANewRetryReplacesTheOnePendingForItsFormat) {
    ads.interstitial.fill = 0;
    ads.interstitial.loadLatencySeconds = 0;
    AdMobService* service = Make();
    ASSERT_TRUE(world->StepUntil([&] { return service->RetryInterstitial() == 1; }));
    // A retry waits 2 s; a load failing 1 s into it schedules the second retry (4 s) in its place.
    world->StepSeconds(1);
    // Loads fall at about 0, 1 and 5 s. Had the first retry stayed pending, there would be another
    // at 2 s.
    service->LoadInterstitial();
    ASSERT_TRUE(world->StepUntil([&] { return service->RetryInterstitial() == 2; }));
    // Long enough for the 4 s retry, too short for the one after it, which waits 8 s; so exactly
    // three loads, two gaps, are expected.
    world->StepSeconds(4.5);
    const std::vector<double> gaps = Gaps(LoadTimes());
    ASSERT_EQ(gaps.size(), 2u) << "the replaced retry must not load";
    EXPECT_NEAR(gaps[0], 1, 0.1);
    EXPECT_NEAR(gaps[1], 4, 0.1);
}

TEST_F(AdMobServiceTest, AClosedInterstitialBlocksTheNextForTheCooldownInRealTimeAtAnyTimeScale) {
    // At scale 0 game time stands still, so a cooldown or a load counted in scaled time would not
    // end.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Restart();
        AdMobService* service = Make();
        engine::Time::SetTimeScale(scale);
        double closedAt = -1;
        service->OnInterstitialClosed.Add([&] { closedAt = engine::Time::realtimeSinceStartup(); });
        // Shown at 99 s, the 1 s ad closes at about 100 s, well away from start-up.
        world->StepSeconds(99 - engine::Time::realtimeSinceStartup());
        ASSERT_TRUE(service->CanShowInterstitial());
        service->ShowInterstitial();
        ASSERT_TRUE(world->StepUntil([&] { return closedAt > 0; }));
        EXPECT_NEAR(closedAt, 100, 0.1);
        // The next ad must be loaded first; otherwise the refusal below could come from a missing
        // ad instead of the cooldown.
        ASSERT_TRUE(world->StepUntil([&] { return service->interstitialAd() != nullptr; }));
        // With the default of 45 s and a close at 100 s, the ad is refused at 144.9 s and allowed
        // at 145.05 s.
        world->StepSeconds(closedAt + 44.9 - engine::Time::realtimeSinceStartup());
        EXPECT_FALSE(service->CanShowInterstitial());
        world->StepSeconds(0.15);
        EXPECT_TRUE(service->CanShowInterstitial());
        log.reset();
    }
}

TEST_F(AdMobServiceTest, ARewardEarnedWithoutFocusIsHeldUntilFocusReturns) {
    struct Case {
        bool pauseApp;
        bool rewardAfterClose;
    };
    // With focus kept, the reward is raised while the ad is open, before the close. With the app
    // paused it waits for focus, which returns after the close, so the order turns round.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.pauseApp ? "app paused while showing" : "app keeps focus");
        Restart();
        ads.pauseAppWhileShowing = c.pauseApp;
        AdMobService* service = Make();
        ASSERT_TRUE(world->StepUntil([&] { return service->CanShowRewarded(); }));
        service->ShowRewarded();
        // Waiting for both events makes both indices valid for the order check.
        ASSERT_TRUE(
            world->StepUntil([&] { return log->Count("UserEarnedReward") == 1 && log->Count("RewardedClosed"); }));
        EXPECT_EQ(log->IndexOf("RewardedClosed") < log->IndexOf("UserEarnedReward"), c.rewardAfterClose);
        EXPECT_TRUE(world->LogContains("[AdMob] Reward earned"));
        // This line belongs to the held path alone. It does not contain the text checked above, so
        // a held reward has to log both.
        EXPECT_EQ(world->LogContains("[AdMob] When Ready Reward earned"), c.pauseApp);
        EXPECT_TRUE(world->App().HasFocus());
        // A further second shows that the held reward is not raised a second time once focus is
        // back.
        world->StepSeconds(1);
        EXPECT_EQ(log->Count("UserEarnedReward"), 1);
        EXPECT_TRUE(log->offMainThread.empty());
        log.reset();
    }
}

TEST_F(AdMobServiceTest, AFailedShowDropsTheAdLoadsTheNextAndIsReported) {
    ads.interstitial.showFail = true;
    ads.rewarded.showFail = true;
    AdMobService* service = MakeLoaded();
    // Kept only for comparing addresses later; the service drops these ads when their show fails,
    // so they must not be dereferenced after that.
    const auto* firstInterstitial = service->interstitialAd();
    const auto* firstRewarded = service->rewardedAd();

    service->ShowInterstitial();
    service->ShowRewarded();
    // Two frames let the posted failures reach the main thread, yet are too few for the next ads
    // to arrive, which takes 0.1 s.
    world->Step(2);
    EXPECT_TRUE(world->LogContains("[AdMob] Interstitial show failed: The ad could not be shown."));
    EXPECT_TRUE(world->LogContains("[AdMob] Rewarded show failed: The ad could not be shown."));
    EXPECT_EQ(log->Count("InterstitialShowFailed"), 1);
    EXPECT_EQ(log->Count("RewardedShowFailed"), 1);
    // InterstitialShow is left out of the list, so this test does not settle whether it is raised
    // for a show that fails.
    for (const char* silent : {"RewardedShow", "RewardedClosed", "UserEarnedReward"})
        EXPECT_EQ(log->Count(silent), 0) << silent;
    // Neither failed show restarts the cooldown: the next interstitial may show as soon as it is in.
    ASSERT_TRUE(world->StepUntil([&] { return service->CanShowInterstitial() && service->CanShowRewarded(); }));
    EXPECT_NE(service->interstitialAd(), firstInterstitial);
    EXPECT_NE(service->rewardedAd(), firstRewarded);
    // One load from the start and one after the failed show; a second request for the same failure
    // would make it three.
    EXPECT_EQ(AdsCalls::TimesOf("InterstitialAd.Load", "interstitial").size(), 2u);
    EXPECT_EQ(AdsCalls::TimesOf("RewardedAd.Load", "rewarded").size(), 2u);
}

TEST_F(AdMobServiceTest, ASecondInstanceDestroysItselfAndTheFirstStays) {
    AdMobService* first = Make();
    // Moving the pointer does not move the log, so the first service's handlers stay valid. It is
    // put back at the end for TearDown to check.
    auto firstLog = std::move(log);
    engine::GameObject* second = engine::GameObject::Create("AdMobService 2");
    second->AddComponent<AdMobService>();
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> secondRef(second);
    world->StepSeconds(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdMobService::Instance(), first);
    EXPECT_EQ(AdsCalls::TimesOf("MobileAds.Initialize", "").size(), 1u);
    log = std::move(firstLog);
}

TEST_F(AdMobServiceTest, ViewsAreMadeOnFirstShowAtThatPositionAndOnlyThen) {
    // Member pointers let both views run through the same steps. `name` is also the format under
    // which the SDK calls are recorded, so each row counts just its own.
    struct Case {
        const char* name;
        void (AdMobService::*show)(sdk::AdPosition);
        void (AdMobService::*hide)();
        void (AdMobService::*destroy)();
        sdk::BannerView* (AdMobService::*view)() const;
        const char* created;
        const char* loaded;
    };
    const Case cases[] = {
        {"banner", &AdMobService::ShowBanner, &AdMobService::HideBanner, &AdMobService::DestroyBanner,
         &AdMobService::bannerView, "[AdMob] BannerView created", "[AdMob] Banner loaded"},
        {"mrec", &AdMobService::ShowMREC, &AdMobService::HideMREC, &AdMobService::DestroyMREC, &AdMobService::mrecView,
         "[AdMob] MREC created", "[AdMob] MREC loaded"},
    };
    AdMobService* service = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto creates = [&] { return AdsCalls::TimesOf("BannerView.Create", c.name).size(); };
        // Before any view: hiding and destroying touch nothing.
        (service->*c.hide)();
        (service->*c.destroy)();
        EXPECT_EQ((service->*c.view)(), nullptr);
        // The counts are unsigned, so a sum of zero means neither a hide nor a create was
        // recorded.
        EXPECT_EQ(AdsCalls::TimesOf("BannerView.Hide", c.name).size() + creates(), 0u);

        (service->*c.show)(sdk::AdPosition::Top);
        (service->*c.show)(sdk::AdPosition::Bottom);
        sdk::BannerView* view = (service->*c.view)();
        ASSERT_NE(view, nullptr);
        // The second show asked for the bottom, but the existing view is reused and stays at the
        // top.
        EXPECT_EQ(view->GetPosition(), sdk::AdPosition::Top);
        EXPECT_EQ(creates(), 1u);
        EXPECT_EQ(world->LogCount(c.created), 1);
        world->StepSeconds(0.5);
        EXPECT_TRUE(world->LogContains(c.loaded));
        EXPECT_TRUE(view->Strip()->IsActiveSelf());
        (service->*c.hide)();
        EXPECT_FALSE(view->Strip()->IsActiveSelf());
        (service->*c.show)(sdk::AdPosition::Bottom);
        EXPECT_TRUE(view->Strip()->IsActiveSelf());

        (service->*c.destroy)();
        // `view` points to a destroyed object from here on, so the checks below ask the service
        // again.
        EXPECT_EQ((service->*c.view)(), nullptr);
        (service->*c.show)(sdk::AdPosition::Bottom);
        ASSERT_NE((service->*c.view)(), nullptr);
        EXPECT_EQ((service->*c.view)()->GetPosition(), sdk::AdPosition::Bottom);
        // Destroying is what allows a new position: the second view is a new one and takes the
        // bottom.
        EXPECT_EQ(creates(), 2u);
    }
    EXPECT_EQ(service->mrecView()->GetSize(), sdk::AdSize::MediumRectangle());
}

TEST_F(AdMobServiceTest, ViewsWithoutAnIdAreNeverMadeAndALoadFailureIsOnlyLogged) {
    ads.banner.fill = 0;
    AdMobService* service = Make({"unit/interstitial", "unit/rewarded", "unit/banner", ""});
    service->ShowMREC(sdk::AdPosition::BottomRight);
    EXPECT_EQ(service->mrecView(), nullptr);
    service->ShowBanner(sdk::AdPosition::Bottom);
    // Full-screen formats would retry after 2 s; three seconds with a single LoadAd show that the
    // service does not retry a view.
    world->StepSeconds(3);
    EXPECT_TRUE(world->LogContains("[AdMob] Banner load failed: No ad to show."));
    // A failed load leaves the view in place, so it can still be hidden, shown or destroyed.
    ASSERT_NE(service->bannerView(), nullptr);
    EXPECT_EQ(AdsCalls::TimesOf("BannerView.LoadAd", "banner").size(), 1u);
}

TEST_F(AdMobServiceTest, PaidImpressionsReachOnAdPaidAndAttributionInCurrencyUnits) {
    struct Case {
        AdFormat format;
        const char* currency;
        const char* adapter;
        const char* expectedCurrency;
        const char* expectedNetwork;
    };
    // The rows cover both fallbacks, separately and together: an empty currency is reported as USD
    // and an empty adapter as "admob".
    const Case cases[] = {
        {AdFormat::Interstitial, "EUR", "com.example.MediationAdapter", "EUR", "com.example.MediationAdapter"},
        {AdFormat::Rewarded, "", "", "USD", "admob"},
        {AdFormat::Banner, "", "BannerAdapter", "USD", "BannerAdapter"},
        {AdFormat::Mrec, "GBP", "", "GBP", "admob"},
    };
    for (const Case& c : cases) {
        const std::string format = sdk::ToString(c.format);
        SCOPED_TRACE(format);
        Restart();
        ads.Of(c.format).currency = c.currency;
        ads.Of(c.format).adapter = c.adapter;
        // Revenue comes in millionths of the currency unit: 12345 / 1,000,000 = 0.012345, the
        // value expected in both the event and the attribution call.
        ads.Of(c.format).revenueMicros = 12345;
        AdMobService* service = Make();
        ASSERT_TRUE(world->StepUntil([&] { return service->CanShowInterstitial() && service->CanShowRewarded(); }));
        switch (c.format) {
            case AdFormat::Interstitial:
                service->ShowInterstitial();
                break;
            case AdFormat::Rewarded:
                service->ShowRewarded();
                break;
            case AdFormat::Banner:
                service->ShowBanner(sdk::AdPosition::Bottom);
                break;
            case AdFormat::Mrec:
                service->ShowMREC(sdk::AdPosition::BottomRight);
                break;
        }
        ASSERT_TRUE(world->StepUntil([&] { return !log->paid.empty(); }));
        const PaidInfo& paid = log->paid.front();
        EXPECT_EQ(paid.Format, format);
        EXPECT_EQ(paid.AdUnitId, "unit/" + format);
        EXPECT_EQ(paid.Network, c.expectedNetwork);
        EXPECT_EQ(paid.Currency, c.expectedCurrency);
        EXPECT_DOUBLE_EQ(paid.Revenue, 0.012345);
        const auto names = sdk::AttributionCalls::Names("appsflyer");
        // Fatal, because the next lines read the last recorded call and take it to be this one.
        ASSERT_EQ(std::count(names.begin(), names.end(), "LogAdRevenue"), 1);
        const auto& call = sdk::AttributionCalls::Recorded().back();
        EXPECT_EQ(call.args["monetizationNetwork"], c.expectedNetwork);
        EXPECT_EQ(call.args["currencyIso4217Code"], c.expectedCurrency);
        EXPECT_DOUBLE_EQ(call.args["eventRevenue"].get<double>(), 0.012345);
        // The whole object is compared, so an extra parameter fails the test as well as a missing
        // one.
        EXPECT_EQ(call.args["additionalParameters"],
                  (engine::Json{{"ad_type", format}, {"ad_unit", "unit/" + format}}));
        EXPECT_TRUE(log->offMainThread.empty());
        log.reset();
        // `ads` outlives Restart, so this format goes back to its defaults and then to the two
        // timings from SetUp; otherwise its currency and adapter would stay for later rows.
        ads.Of(c.format) = sdk::AdFormatBehaviour{};
        ads.Of(c.format).loadLatencySeconds = 0.1;
        ads.Of(c.format).durationSeconds = 1;
    }
}

TEST_F(AdMobServiceTest, AdsOfADestroyedServiceAreDestroyedAndTheirLateCallbacksSkipped) {
    AdMobService* service = MakeLoaded();
    service->ShowBanner(sdk::AdPosition::Bottom);
    service->ShowInterstitial();
    // One frame in, the 1 s interstitial is still open, so its close is yet to come when the
    // service is destroyed.
    world->Step();
    engine::Object::Destroy(service->GetGameObject());
    // From here an event raised by the service would reach a log that no longer exists, so late
    // callbacks must stop before raising one.
    log.reset();
    world->StepSeconds(3);
    EXPECT_EQ(AdMobService::Instance(), nullptr);
    // Exactly one each: the ad on screen, the idle rewarded ad and the banner are released, and
    // none of them twice.
    EXPECT_EQ(AdsCalls::TimesOf("InterstitialAd.Destroy", "interstitial").size(), 1u);
    EXPECT_EQ(AdsCalls::TimesOf("RewardedAd.Destroy", "rewarded").size(), 1u);
    EXPECT_EQ(AdsCalls::TimesOf("BannerView.Destroy", "banner").size(), 1u);
    EXPECT_FALSE(world->LogContains("[AdMob] Interstitial closed"));
    EXPECT_TRUE(world->Errors().empty()) << world->Errors()[0];
}

}  // namespace
