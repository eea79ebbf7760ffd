// The ads stand-in: loads served by the seeded fill after their latency on the engine clock, callbacks on a worker
// thread, the test ad's countdown and buttons, failed shows, the app's focus while an ad shows, the view strips and
// the ads.jsonl record.
#include "sdk/ads/MobileAds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/TestAdOverlay.h"

namespace sdk {
namespace {

// Gives each test a world stepped by hand, a rewarded ad of 2 seconds and a recorder for its
// callbacks. Tests change the live configuration through MutableConfiguration, while the behaviour
// member keeps the values set up here for comparison.
class MobileAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsCalls::Clear();
        behaviour.rewarded.durationSeconds = 2;
        behaviour.rewarded.loadLatencySeconds = 0.5;
        behaviour.autoAction = AdAutoAction::Watch;
        MobileAds::Configure(behaviour);
        // Needed besides Configure, because the overload taking an AdsBehaviour leaves the fill
        // generator untouched.
        MobileAds::SeedFill(11);
    }
    // The configuration is static and outlives the fixture, so the defaults are put back for
    // whichever test runs next.
    void TearDown() override { MobileAds::Configure(AdsBehaviour{}); }

    // A loaded rewarded ad; the callbacks of its show go to `events`, with the clock time of each.
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load("unit/rewarded", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) { loaded = std::move(ad); });
        // The load is answered from a timer, so the world has to be stepped before the ad can
        // arrive.
        world.StepUntil([&] { return loaded != nullptr; });
        EXPECT_NE(loaded, nullptr);
        // A failed EXPECT does not stop the function; this keeps a null ad from being dereferenced
        // below.
        if (!loaded) return loaded;
        loaded->OnAdFullScreenContentOpened.Add([this] { Note("opened"); });
        loaded->OnAdPaid.Add([this](AdValue) { Note("paid"); });
        loaded->OnAdClicked.Add([this] { Note("clicked"); });
        loaded->OnAdFullScreenContentClosed.Add([this] { Note("closed"); });
        loaded->OnAdFullScreenContentFailed.Add([this](AdError error) { Note("failed: " + error.Message); });
        return loaded;
    }
    void Note(const std::string& what) {
        // events and times grow together, so one index fits both; TimeOf depends on that.
        events.push_back(what);
        times.push_back(engine::Application::Current()->GetClock().Now());
        // Once true it stays true, so a single callback on the main thread is enough to fail the
        // check at a test's end.
        calledOnMainThread = calledOnMainThread || std::this_thread::get_id() == main;
    }
    std::function<void(const Reward&)> OnReward() {
        return [this](const Reward&) { Note("reward"); };
    }
    double TimeOf(const std::string& what) const {
        // Finds the first match, so a repeated event reports its earliest time.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == what) return times[i];
        // Cannot be mistaken for a clock time, so an event that never came fails a comparison with
        // an expected time.
        return -1;
    }

    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.02)};
    AdsBehaviour behaviour;
    std::vector<std::string> events;
    std::vector<double> times;
    // Taken while the fixture is constructed, on the same thread that runs the test body.
    std::thread::id main = std::this_thread::get_id();
    bool calledOnMainThread = false;  // callbacks must come on the SDK's worker
};

TEST_F(MobileAdsTest, ALoadAnswersOnAWorkerAfterItsLatencyInRealTime) {
    // With scaled time frozen, the load can be answered only if its latency follows the unscaled
    // clock.
    engine::Time::SetTimeScale(0);
    // Starts as the main thread, so the check below fails unless the callback stored another id.
    std::thread::id answeredOn = main;
    double answeredAt = -1;
    InterstitialAd::Load("unit/interstitial", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                             EXPECT_NE(ad, nullptr);
                             EXPECT_FALSE(error);
                             answeredOn = std::this_thread::get_id();
                             answeredAt = world.App().GetClock().Now();
                         });
    ASSERT_TRUE(world.StepUntil([&] { return answeredAt >= 0; }));
    EXPECT_NE(answeredOn, main);
    // The answer comes on a whole frame; 0.03 leaves room for one step of 0.02. Comparing with the
    // latency itself relies on the clock being near 0 when Load was called.
    EXPECT_NEAR(answeredAt, behaviour.interstitial.loadLatencySeconds, 0.03);
}

TEST_F(MobileAdsTest, FillServesLoadsFromTheSeededStream) {
    // Served (true) or not for 12 loads in a row at a fill.
    const auto draws = [&](double fill, uint64_t seed) {
        // Changes the live configuration and not the fixture's copy, so each run uses the fill
        // passed in.
        MobileAds::MutableConfiguration().interstitial.fill = fill;
        MobileAds::SeedFill(seed);
        // Shared with the callbacks, so the results live as long as any load still holds its
        // callback.
        auto served = std::make_shared<std::vector<bool>>();
        for (int i = 0; i < 12; ++i)
            InterstitialAd::Load("unit/interstitial", AdRequest{},
                                 [served](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                                     served->push_back(ad != nullptr);
                                     if (error) {
                                         EXPECT_EQ(error->GetMessage(), "No ad to show.");
                                     }
                                 });
        // One second outlasts the default latency of 0.5, so all twelve loads have answered before
        // the results are copied.
        world.StepSeconds(1);
        return *served;
    };
    // Fills of 0 and 1 are certain whatever the seed, which pins both ends of the range.
    EXPECT_EQ(draws(0, 1), std::vector<bool>(12, false));
    EXPECT_EQ(draws(1, 1), std::vector<bool>(12, true));
    const std::vector<bool> half = draws(0.5, 5);
    // Seeding again with 5 must repeat the sequence exactly, draw for draw.
    EXPECT_EQ(draws(0.5, 5), half);
    // At least one served and one refused load show that the equality above compares a real
    // mixture, not twelve equal answers.
    EXPECT_NE(std::count(half.begin(), half.end(), true), 0);
    EXPECT_NE(std::count(half.begin(), half.end(), false), 0);
}

TEST_F(MobileAdsTest, AShownTestAdEndsAsItsAutomaticActionSays) {
    struct Case {
        AdAutoAction action;
        std::vector<std::string> events;
        double closedAt;  // seconds after the show
    };
    // The times follow from the 2 second duration: watching closes at 2, closing early at half of
    // it, 1. The automatic click comes at a quarter, 0.5, and leaves the end at 2. Closing early
    // brings no reward.
    const Case cases[] = {
        {AdAutoAction::Watch, {"opened", "paid", "reward", "closed"}, 2},
        {AdAutoAction::CloseEarly, {"opened", "paid", "closed"}, 1},
        {AdAutoAction::Click, {"opened", "paid", "clicked", "reward", "closed"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        MobileAds::MutableConfiguration().autoAction = c.action;
        // The fixture is shared by all cases of the loop, so the previous case's record has to go
        // first.
        events.clear();
        times.clear();
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad->CanShowAd());
        const double shownAt = world.App().GetClock().Now();
        ad->Show(OnReward());
        // The ad is used up by Show itself, before any frame has passed.
        EXPECT_FALSE(ad->CanShowAd());
        ASSERT_NE(ad->Overlay(), nullptr);
        // Three seconds outlast the longest case, so a late or repeated event would show up in the
        // list.
        world.StepSeconds(3);
        EXPECT_EQ(events, c.events);
        EXPECT_NEAR(TimeOf("closed") - shownAt, c.closedAt, 0.05);
        // The overlay's root object must be gone too, or it would remain for the next case.
        EXPECT_EQ(engine::GameObject::Find(TestAdOverlay::OBJECT_NAME), nullptr);
    }
    EXPECT_FALSE(calledOnMainThread);
}

TEST_F(MobileAdsTest, APlayerClosesTheTestAdWithItsButtonOnlyOnceTheCountdownHasEnded) {
    MobileAds::MutableConfiguration().autoAction = AdAutoAction::Player;
    // This local hides the fixture's list of the same name, hence this->events further down.
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto ad = LoadRewarded();
    ad->Show(OnReward());
    world.Step();
    const std::string panel = std::string(TestAdOverlay::OBJECT_NAME) + "/Panel/";
    EXPECT_TRUE(events->ClickPath(panel + TestAdOverlay::CLICK_BUTTON));
    world.ClearLog();
    // The close button is inactive during the countdown, so a click on its path finds nothing to
    // press.
    EXPECT_FALSE(events->ClickPath(panel + TestAdOverlay::CLOSE_BUTTON));
    world.StepSeconds(10);
    // Ten seconds is far past the 2 second countdown, yet there is no "closed": in Player mode the
    // ad stays up until its button is pressed.
    EXPECT_EQ(this->events, (std::vector<std::string>{"opened", "paid", "clicked", "reward"}));
    EXPECT_TRUE(events->ClickPath(panel + TestAdOverlay::CLOSE_BUTTON));
    world.Step();
    EXPECT_EQ(this->events.back(), "closed");
    EXPECT_EQ(ad->Overlay(), nullptr);
}

TEST_F(MobileAdsTest, AFailedShowReportsItsErrorAndTheAdCannotShowAgain) {
    MobileAds::MutableConfiguration().rewarded.showFail = true;
    auto ad = LoadRewarded();
    ad->Show(OnReward());
    EXPECT_EQ(ad->Overlay(), nullptr);
    // No step lies between Show and this check, so the failure must be delivered before Show
    // returns.
    EXPECT_EQ(events, (std::vector<std::string>{"failed: The ad could not be shown."}));
    EXPECT_FALSE(ad->CanShowAd());
    // A destroyed ad is silent.
    MobileAds::MutableConfiguration().rewarded.showFail = false;
    auto second = LoadRewarded();
    second->Destroy();
    second->Show(OnReward());
    world.StepSeconds(3);
    // The one event is the first ad's failure; the destroyed ad added neither a failure nor an
    // opening.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MobileAdsTest, TheAppLosesFocusWhileAnAdShowsWhenSetToAndGetsItBackAfterTheClose) {
    MobileAds::MutableConfiguration().pauseAppWhileShowing = true;
    auto ad = LoadRewarded();
    // Both start as true, so a callback that never ran would fail the checks below.
    bool focusAtReward = true, focusAtClose = true;
    ad->OnAdFullScreenContentClosed.Add([&] { focusAtClose = world.App().HasFocus(); });
    ad->Show([&](const Reward&) { focusAtReward = world.App().HasFocus(); });
    EXPECT_FALSE(world.App().HasFocus());
    world.StepSeconds(2.5);
    EXPECT_FALSE(focusAtReward);
    // Focus is still gone while the close callback runs and comes back only afterwards.
    EXPECT_FALSE(focusAtClose);
    EXPECT_TRUE(world.App().HasFocus());
}

TEST_F(MobileAdsTest, AViewIsAStripOfItsSizeAtItsPositionDrawnOnceLoadedAndShown) {
    engine::RenderSystem::Get().SetHeadlessScreenSize(1280, 720);
    engine::RenderSystem::Get().SetScreenDpi(240);
    BannerView view("unit/banner", AdSize::Banner(), AdPosition::Top);
    int loaded = 0, paid = 0;
    view.OnBannerAdLoaded.Add([&] { ++loaded; });
    view.OnAdPaid.Add([&](AdValue value) {
        ++paid;
        EXPECT_EQ(value.Value, behaviour.banner.revenueMicros);
    });
    // Shown before it is loaded: the strip exists at once but stays inactive until the load is
    // served.
    view.Show();
    view.LoadAd(AdRequest{});
    ASSERT_NE(view.Strip(), nullptr);
    EXPECT_FALSE(view.Strip()->IsActiveSelf());
    world.StepSeconds(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(view.GetResponseInfo().GetMediationAdapterClassName(), behaviour.banner.adapter);
    EXPECT_TRUE(view.Strip()->IsActiveSelf());
    auto* rect = dynamic_cast<engine::RectTransform*>(view.Strip()->GetTransform());
    ASSERT_NE(rect, nullptr);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // 320 x 50 units at 1.5 pixels each, centred at the top of the screen.
    EXPECT_NEAR(corners[2].x - corners[0].x, 480, 0.5);
    EXPECT_NEAR(corners[2].y - corners[0].y, 75, 0.5);
    // World y grows upwards, so the top edge lies at the screen height, and corner 2 is the upper
    // right one.
    EXPECT_NEAR(corners[2].y, 720, 0.5);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 640, 0.5);
    view.Hide();
    EXPECT_FALSE(view.Strip()->IsActiveSelf());
    view.Destroy();
    // The strip is checked after a step, which lets the destruction take effect.
    world.Step();
    EXPECT_EQ(view.Strip(), nullptr);
}

TEST_F(MobileAdsTest, EveryCallAndCallbackIsALineOfAdsJsonl) {
    // Without a callback the completion must still be recorded.
    MobileAds::Initialize(nullptr);
    auto ad = LoadRewarded();
    ad->Show(OnReward());
    world.StepSeconds(3);
    std::vector<std::string> names;
    std::ifstream in(world.DataDir() / AdsCalls::FILE_NAME);
    for (std::string line; std::getline(in, line);) {
        const engine::Json record = engine::ParseJson(line);
        EXPECT_TRUE(record.contains("time") && record.contains("clock")) << line;
        names.push_back(record["kind"].get<std::string>() + " " + record["name"].get<std::string>());
    }
    // Initialization completes after 0.2 seconds and the load after 0.5, so its callback comes
    // first although both calls were made before it.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "call MobileAds.Initialize", "call RewardedAd.Load", "callback OnInitializationComplete",
                         "callback OnAdLoaded", "call RewardedAd.Show", "callback OnAdFullScreenContentOpened",
                         "callback OnAdPaid", "callback OnUserEarnedReward", "callback OnAdFullScreenContentClosed"}));
}

}  // namespace
}  // namespace sdk
