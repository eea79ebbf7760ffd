// The small ad widgets over a scripted ad policy: the rewarded ready mark, the on-demand interstitial, and the ad
// break's countdown and entrance on real time while the game's time stands still.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/IGameService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "monetization/ads/AdBreak.h"
#include "monetization/ads/AdBreakAnimation.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/ads/InterstitialAdComponent.h"
#include "monetization/ads/RewardedAdPlacement.h"

using namespace game;

namespace {

// Ad policy driven by hand. ShowInterstitial records the placement and runs onClosed before it
// returns, so a test can read `interstitials` straight after the call; ShowRewarded drops its
// callbacks, as the widgets here only ask whether an ad is ready.
struct ScriptedAds : IAdManager, IGameService {
    bool rewardedReady = false;
    std::vector<std::string> interstitials;
    void Initialize() override { onInitialized.Invoke(); }
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override {
        interstitials.push_back(placement);
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void()>, const std::string&, std::function<void()>) override {}
    void DisableAds() override {}
    bool RewardedIsReady() override { return rewardedReady; }
    bool InterstitialIsReady() override { return true; }
    void SetActiveBanner(bool) override {}
    // The flag is set before the event is raised, so a listener that asks RewardedIsReady from
    // inside the event already gets true.
    void Load() {
        rewardedReady = true;
        onRewardedAdLoaded.Invoke();
    }
};

// Remote values a test loads when it chooses. GetBool answers from `bools` even while `loaded` is
// false, so only IsLoaded and the Loaded event tell a caller that the values are in.
struct ScriptedRemote : IRemoteConfig, IGameService {
    bool loaded = false;
    std::map<std::string, bool> bools;
    void Initialize() override { onInitialized.Invoke(); }
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {
        loaded = true;
        Loaded.Invoke();
    }
    // The count check comes first because operator[] would insert a missing key; an unknown key
    // reads as false.
    bool GetBool(const std::string& key) override { return bools.count(key) && bools[key]; }
    std::string GetString(const std::string&) override { return {}; }
    int GetInt(const std::string&) override { return 0; }
    float GetFloat(const std::string&) override { return 0; }
};

class AdWidgetsTest : public ::testing::Test {
protected:
    // The locator owns both fakes; `ads` and `remote` are borrowed pointers to them. The downcasts
    // hold because each type was registered on the line before.
    AdWidgetsTest() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IAdManager>(std::make_unique<ScriptedAds>());
        ads = static_cast<ScriptedAds*>(&ServiceLocator::GetService<IAdManager>());
        ServiceLocator::Current()->Register<IRemoteConfig>(std::make_unique<ScriptedRemote>());
        remote = static_cast<ScriptedRemote*>(&ServiceLocator::GetService<IRemoteConfig>());
    }
    // The time scale is global and two tests bring it to 0, so it is put back here even when one
    // fails half-way. The world shuts down before the locator is initialized again, so any
    // teardown it runs can still reach the fakes.
    ~AdWidgetsTest() override {
        engine::Time::SetTimeScale(1);
        world.Shutdown();
        ServiceLocator::Initialize();
    }
    static engine::Image* MakeImage(const std::string& name) {
        return engine::RectTransform::CreateObject(name)->GetGameObject()->AddComponent<engine::Image>();
    }
    // Overwrites `loading` and `icon`, so ShowsIcon speaks of the latest placement only. The icon
    // starts inactive, so seeing it active proves that the component switched it on. The numbers
    // in the JSON are keys into the object map beside it.
    RewardedAdPlacement* MakePlacement() {
        loading = MakeImage("Loading");
        icon = MakeImage("AdIcon");
        icon->GetGameObject()->SetActive(false);
        return TestComponents::Add<RewardedAdPlacement>(
            *engine::GameObject::Create("Placement"), R"({"_loadingAd": 1, "_adIcon": 2})", {{1, loading}, {2, icon}});
    }
    bool ShowsIcon() const {
        return icon->GetGameObject()->IsActiveSelf() && !loading->GetGameObject()->IsActiveSelf();
    }

    // Frames of 0.05 s are fine enough to land between the 2.9 s and 3.1 s checks of the ad break,
    // which are four frames apart.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.05)};
    ScriptedAds* ads = nullptr;
    ScriptedRemote* remote = nullptr;
    engine::Image* loading = nullptr;
    engine::Image* icon = nullptr;
};

}  // namespace

// Covers three ways to readiness: an ad ready at creation, one loaded while the mark was hidden,
// and one loaded while it was showing.
TEST_F(AdWidgetsTest, ThePlacementMarkSwapsToTheIconWhenAnAdIsReadyNowOrOnceLoaded) {
    ads->rewardedReady = true;
    RewardedAdPlacement* readyAtOnce = MakePlacement();
    EXPECT_TRUE(readyAtOnce->Ready());
    EXPECT_TRUE(ShowsIcon());

    ads->rewardedReady = false;
    RewardedAdPlacement* waiting = MakePlacement();
    EXPECT_FALSE(waiting->Ready());
    EXPECT_FALSE(ShowsIcon());
    waiting->GetGameObject()->SetActive(false);
    // Raised while the placement is inactive. No second event follows, so the swap after
    // SetActive(true) must come from the enable itself asking the policy.
    ads->Load();
    EXPECT_FALSE(waiting->Ready()) << "a hidden mark does not listen";
    waiting->GetGameObject()->SetActive(true);
    EXPECT_TRUE(waiting->Ready());
    EXPECT_TRUE(ShowsIcon());

    // Cleared again so that `late` starts out waiting; it stays active, so here the event alone
    // has to do the swap.
    ads->rewardedReady = false;
    RewardedAdPlacement* late = MakePlacement();
    ads->Load();
    EXPECT_TRUE(late->Ready());
    EXPECT_TRUE(ShowsIcon());
}

// The remote flag must be both loaded and true; each row of the table varies the value, the moment
// it loads, or whether it loads at all.
TEST_F(AdWidgetsTest, TryShowAsksForTheComponentInterstitialOnlyWhenTheRemoteValueAllows) {
    struct Case {
        const char* name;
        bool value;
        bool loadedBeforeStart;
        bool loadsAtAll;
        int shown;
    };
    const Case cases[] = {{"on, loaded before", true, true, true, 1},
                          {"on, loaded late", true, false, true, 1},
                          {"off", false, true, true, 0},
                          {"never loaded", true, false, false, 0}};
    // The fakes are shared by the cases, so the recorded interstitials, the loaded flag and the
    // value are reset before each new component is created.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->interstitials.clear();
        remote->loaded = false;
        remote->bools[InterstitialAdComponent::REMOTE_KEY] = c.value;
        if (c.loadedBeforeStart) remote->LoadConfig();
        auto* component = engine::GameObject::Create("Inter")->AddComponent<InterstitialAdComponent>();
        // Lets Start run. For the late case this has to come before LoadConfig: otherwise Start
        // would find the values loaded and the path through the Loaded event would go untested.
        world.Step();
        if (!c.loadedBeforeStart) {
            component->TryShow();
            EXPECT_TRUE(ads->interstitials.empty()) << "nothing before the values are in";
            if (c.loadsAtAll) remote->LoadConfig();
        }
        component->TryShow();
        // Builds the expected list by count: `shown` 1 gives {"component"}, 0 gives an empty list.
        EXPECT_EQ(ads->interstitials, std::vector<std::string>(c.shown, "component"));
        // Destroyed and stepped before the next case, because that case loads the same remote
        // again and only its own component should be listening.
        engine::GameObject::Destroy(component->GetGameObject());
        world.Step();
    }
}

// Samples the break on the real clock, since the scaled one stands still once StartCountdown has
// set the time scale to 0.
TEST_F(AdWidgetsTest, TheAdBreakStopsTimeForThreeRealSecondsCountingDownAndReportsAfterTwo) {
    engine::RectTransform* overlay = engine::RectTransform::CreateObject("AdBreak");
    auto* timerText = engine::RectTransform::CreateObject("Timer")->GetGameObject()->AddComponent<engine::Text>();
    auto* adBreak = TestComponents::Add<AdBreak>(*overlay->GetGameObject(), R"({"_timerText": 1})", {{1, timerText}});
    // Starts hidden, so the active check after StartCountdown shows that the call itself opens the
    // overlay.
    overlay->GetGameObject()->SetActive(false);
    int passed = 0;
    adBreak->OnTimeHasPassed.AddListener([&] { ++passed; });

    adBreak->StartCountdown();
    const double start = engine::Time::realtimeSinceStartup();
    EXPECT_TRUE(overlay->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    struct Point {
        double at;
        const char* text;
        int passed;
        bool open;
    };
    // The text is the whole seconds left of three, rounded down: at 0.5 there are 2.5 left, shown
    // as 00:02; at 2.1 there are 0.9 left, shown as 00:00. The listener count goes to 1 between
    // 1.5 and 2.1, well before the overlay closes, and stays there.
    const Point points[] = {{0.5, "00:02", 0, true},
                            {1.5, "00:01", 0, true},
                            {2.1, "00:00", 1, true},
                            {2.9, "00:00", 1, true},
                            {3.1, "00:00", 1, false}};
    for (const Point& p : points) {
        // Steps only the time still missing to the point, measured from `start`, so overshoot from
        // whole frames does not add up from point to point.
        world.StepSeconds(start + p.at - engine::Time::realtimeSinceStartup());
        SCOPED_TRACE(p.at);
        EXPECT_EQ(timerText->GetText(), p.text);
        EXPECT_EQ(passed, p.passed);
        EXPECT_EQ(overlay->GetGameObject()->IsActiveSelf(), p.open);
        EXPECT_EQ(engine::Time::timeScale(), p.open ? 0.0f : 1.0f);
    }
}

// Checks the start pose, a moment in the middle, the end pose, and an entrance cut short.
TEST_F(AdWidgetsTest, TheAdBreakEntrancePlaysOnRealTimeWhileTheGameIsStopped) {
    engine::RectTransform* root = engine::RectTransform::CreateObject("Overlay");
    engine::Image* image = root->GetGameObject()->AddComponent<engine::Image>();
    engine::RectTransform* text = engine::RectTransform::CreateObject("Text");
    engine::RectTransform* timer = engine::RectTransform::CreateObject("Timer");
    engine::RectTransform* coffee = engine::RectTransform::CreateObject("Coffee");
    // Both axes are non-zero so that mirroring shows: (40, 120) has to become (-40, -120) on
    // enable.
    text->SetAnchoredPosition({40, 120});
    timer->SetAnchoredPosition({-30, -80});
    root->GetGameObject()->SetActive(false);
    TestComponents::Add<AdBreakAnimation>(
        *root->GetGameObject(), R"({"_image": 1, "_text": 2, "_timer": 3, "_coffeeImage": 4, "_duration": 1})",
        {{1, image}, {2, text}, {3, timer}, {4, coffee}});
    // Frozen before the overlay is enabled, so an entrance that ran on scaled time would never
    // leave its start pose.
    engine::Time::SetTimeScale(0);
    root->GetGameObject()->SetActive(true);
    EXPECT_EQ(image->GetColor().a, 0.0f);
    EXPECT_EQ(text->GetAnchoredPosition(), engine::Vector2(-40, -120));
    EXPECT_EQ(coffee->GetLocalScale().x, 0.0f);

    // Half of the one-second duration. Only bounds are checked, which leaves the easing curve free
    // to change.
    world.StepSeconds(0.5);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 0.7f);
    // Brings the total to 1.1 s, past the duration of 1, so the values must have settled.
    world.StepSeconds(0.6);
    EXPECT_NEAR(image->GetColor().a, 0.7f, 1e-4f);
    EXPECT_EQ(image->GetColor().r, 0.0f);
    // Only the vertical part slides home; the horizontal one stays mirrored.
    EXPECT_NEAR(text->GetAnchoredPosition().x, -40, 1e-3f);
    EXPECT_NEAR(text->GetAnchoredPosition().y, 120, 1e-3f);
    EXPECT_NEAR(timer->GetAnchoredPosition().x, 30, 1e-3f);
    EXPECT_NEAR(timer->GetAnchoredPosition().y, -80, 1e-3f);
    EXPECT_NEAR(coffee->GetLocalScale().x, 1, 1e-4f);

    // Left half-way, the entrance stops where it stands.
    root->GetGameObject()->SetActive(false);
    // Enabling again restarts the entrance from the beginning: the alpha had settled at 0.7, yet
    // half a second later it must be below that.
    root->GetGameObject()->SetActive(true);
    world.StepSeconds(0.5);
    root->GetGameObject()->SetActive(false);
    const float alpha = image->GetColor().a;
    // Longer than the half second the entrance had left, so one still running would have reached
    // 0.7 by now.
    world.StepSeconds(1);
    EXPECT_EQ(image->GetColor().a, alpha);
    EXPECT_LT(alpha, 0.7f);
}
