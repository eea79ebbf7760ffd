// The ad policy over the ads layer and its stand-in, with the store, the remote values and the mode and world
// chosen by the test: the interstitial gates, the ad events, the banner count and ad removal.
#include "monetization/ads/ZimbleAdManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/testing/ModeSwitchRig.h"
#include "monetization/ads/AdMobService.h"
#include "monetization/iap/IIAPService.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/MobileAds.h"

using namespace game;
using game::testing::ModeSwitchRig;

namespace {

const AdMobService::AdUnitSet kIds{"unit/interstitial", "unit/rewarded", "unit/banner", "unit/mrec"};

// Remote config held in two maps. IsLoaded stays false until LoadConfig, which raises Loaded, so a
// test picks the early or the late path by calling it before or after the SDK starts. The getters
// ignore `loaded`, and a missing key gives false or 0.
struct Remote : IRemoteConfig {
    bool loaded = false;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {
        loaded = true;
        Loaded.Invoke();
    }
    bool GetBool(const std::string& key) override { return bools.count(key) && bools[key]; }
    std::string GetString(const std::string&) override { return {}; }
    int GetInt(const std::string& key) override { return ints.count(key) ? ints[key] : 0; }
    float GetFloat(const std::string&) override { return 0; }
};

// Owned products as the saved flags know them (`flagged`) and as the store knows them once up (`owned`).
struct Store : IIAPService, IGameService {
    bool ready = false;
    std::set<std::string> flagged, owned;
    void Initialize() override { onInitialized.Invoke(); }
    // The flag is set before the event because the policy's handler asks ProductIsBought at once,
    // and `owned` counts only while `ready` is true.
    void BecomeReady() {
        ready = true;
        OnReady.Invoke();
    }
    bool IsReady() const override { return ready; }
    void StartPurchase(const std::string&) override {}
    IAPProductType ProductType(const std::string&) const override { return IAPProductType::NonConsumable; }
    bool ProductIsBought(const std::string& id) const override {
        return flagged.contains(id) || (ready && owned.contains(id));
    }
    bool HasDependency(const std::string&, const std::string&) const override { return false; }
    std::string GetPrice(const std::string&) const override { return {}; }
    std::string GetDiscountedPrice(const std::string&, float) const override { return {}; }
    void RestorePurchases() override {}
};

// Puts a Store and a LevelService beside the mode rig and sets ads to load in 0.1 seconds and run
// for 1, so an ad can be played through in a few simulated seconds. Tests fill `remote` and
// `store` as needed, then call Make or MakeReady; changes to `behaviour` have to come before that
// call, which hands it to the SDK.
class ZimbleAdManagerTest : public ::testing::Test {
protected:
    ZimbleAdManagerTest() {
        sdk::AdsCalls::Clear();
        behaviour.initDelaySeconds = 0.1;
        for (auto format : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded, sdk::AdFormat::Banner}) {
            behaviour.Of(format).loadLatencySeconds = 0.1;
            behaviour.Of(format).durationSeconds = 1;
        }
        // Ads are watched to the end unless a test changes the live configuration.
        behaviour.autoAction = sdk::AdAutoAction::Watch;
        ServiceLocator::Current()->Register<IIAPService>(std::make_unique<Store>());
        // The cast gives tests access to the product sets and BecomeReady, which the interface
        // lacks; it holds because a Store was registered just above.
        store = static_cast<Store*>(&ServiceLocator::GetService<IIAPService>());
        ServiceLocator::Current()->Register<LevelService>(std::make_unique<LevelService>(
            ServiceLocator::GetService<SaveLoadService>(), remote, *rig.manager, worlds));
        levels = &ServiceLocator::GetService<LevelService>();
        rig.RegisterScene("Classic Obby World");
        rig.RegisterScene("Avalanche");
    }
    // The ad configuration is static, so the defaults are put back to keep one test's settings out
    // of the next.
    ~ZimbleAdManagerTest() override { sdk::MobileAds::Configure(sdk::AdsBehaviour{}); }

    // The layer and the policy over it, initialised; the layer's SDK starts on the next frames.
    void Make() {
        // Configured before the component exists, so that its SDK start and first loads already
        // use these delays.
        sdk::MobileAds::Configure(behaviour);
        adMob = engine::GameObject::Create("AdMobService")->AddComponent<AdMobService>();
        adMob->SetIDs(kIds);
        policy = std::make_unique<ZimbleAdManager>(remote, connection, adMob);
        policy->Initialize();
    }
    // Made, the SDK started, both ads loaded and the first cooldown over.
    void MakeReady() {
        Make();
        // Waits for the loaded ad itself, since InterstitialIsReady would stay false through the
        // first cooldown. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady() && adMob->interstitialAd(); }, 600));
        // The extra half second steps clear of the exact end of the cooldown.
        rig.world.StepSeconds(adMob->GetInterstitialCooldown() + 0.5);
        ASSERT_TRUE(adMob->CanShowInterstitial());
    }
    // An ad runs for 1 second, so 2 cover the show and the close signal after it.
    void WaitShownAdEnds() { rig.world.StepSeconds(2); }
    // The ad events sent so far, as "event ad_type placement result connection".
    static std::vector<std::string> AdEvents() {
        std::vector<std::string> out;
        for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded()) {
            // Searching backwards from position 0 makes this a starts-with test; it drops other
            // events such as ad_impression.
            if (name.rfind("video_ads_", 0) != 0) continue;
            std::string line = name;
            // Each value is read as a string, and std::get throws for a variant holding another
            // type, so the connection flag too must have been recorded as text.
            for (const auto& p : params)
                line += " " + p.name + "=" + std::get<std::string>(p.value);
            out.push_back(line);
        }
        return out;
    }
    // Follows the parameter order in SendAdEvent; reordering them there breaks these comparisons.
    // The connection is fixed at True, so the tests expect to be online.
    static std::string Ev(const std::string& event, const std::string& type, const std::string& placement,
                          const std::string& result) {
        return event + " ad_type=" + type + " placement=" + placement + " result=" + result + " connection=True";
    }

    ModeSwitchRig rig;
    sdk::AdsBehaviour behaviour;
    Remote remote;
    WorldsDataService worlds;
    InternetConnectionChecker connection{*rig.context};
    Store* store = nullptr;
    LevelService* levels = nullptr;
    AdMobService* adMob = nullptr;
    // Declared last so that it is destroyed before the remote config, connection checker and rig
    // it depends on.
    std::unique_ptr<ZimbleAdManager> policy;
};

}  // namespace

// Runs the mode and world gates with the layer kept ready, so that a false result comes from the
// policy. A limit of 3 refuses worlds 1 to 3 of the classic obby and lets world 4 through.
TEST_F(ZimbleAdManagerTest, InterstitialGatesFollowTheModeTheWorldAndTheCooldown) {
    remote.ints["levels_without_ads"] = 3;
    remote.LoadConfig();
    MakeReady();
    EXPECT_EQ(policy->LevelsWithoutAds(), 3);

    struct Case {
        GameModeType mode;
        int world;
        bool ready;
    };
    const Case cases[] = {
        {GameModeType::ClassicObby, 1, false}, {GameModeType::ClassicObby, 2, false},
        {GameModeType::ClassicObby, 3, false}, {GameModeType::ClassicObby, 4, true},
        {GameModeType::Avalanche, 1, true},  // the ad-free worlds count in the classic obby only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " world " + std::to_string(c.world));
        if (rig.manager->CurrentModeType() != c.mode) rig.Enter(c.mode);
        // The classic obby's world is set in the Avalanche row too. World 1 would be refused in
        // the classic obby, so the true result there shows that the limit depends on the mode.
        levels->SetCurrentWorldByGameMode(GameModeType::ClassicObby, c.world);
        EXPECT_EQ(policy->InterstitialIsReady(), c.ready);
    }
    rig.states->bought.insert(GameModeType::Avalanche);
    EXPECT_FALSE(policy->InterstitialIsReady()) << "a bought paid mode shows none";
    // The layer could still show an ad, which pins the refusal on the mode gate.
    EXPECT_TRUE(adMob->CanShowInterstitial());
}

// Takes one policy through a shown ad, a cooldown refusal, a click, a failed show and ad removal.
// `closed` is a running total: 1 after the shown ad, 2 after the refusal, 3 after the failed show
// and 4 after ad removal; the other requests pass a null callback.
TEST_F(ZimbleAdManagerTest, AnInterstitialIsTaggedItsCloseRunsOnceAndTheCooldownOrAdRemovalCloseAtOnce) {
    remote.LoadConfig();
    MakeReady();
    sdk::FirebaseAnalytics::ClearRecorded();
    int closed = 0;
    policy->ShowInterstitial("death", [&] { ++closed; });
    // The callback waits for the ad to close, not for the request to return.
    EXPECT_EQ(closed, 0);
    WaitShownAdEnds();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{Ev("video_ads_started", "interstitial", "int_death", "start"),
                                                    Ev("video_ads_watch", "interstitial", "int_death", "watched")}));
    int impressions = 0;
    // Counted from the raw record, because AdEvents keeps only names that start with video_ads_.
    for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
        impressions += name == "ad_impression";
    EXPECT_EQ(impressions, 1) << "the paid report is forwarded";

    // The cooldown runs from the close: the next request closes at once and sends nothing.
    sdk::FirebaseAnalytics::ClearRecorded();
    // With the next ad already loaded, the refusals below can only come from the cooldown.
    ASSERT_TRUE(rig.world.StepUntil([&] { return adMob->interstitialAd() != nullptr; }, 600));
    policy->ShowInterstitial("restart", [&] { ++closed; });
    // A refused request with a null callback must simply return; only the call before it raises
    // the total.
    policy->ShowInterstitial("restart", nullptr);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(AdEvents().empty());

    // A click wins over watching to the end.
    rig.world.StepSeconds(adMob->GetInterstitialCooldown() + 0.5);
    // Changes the running configuration, so it applies to the next ad without building the layer
    // again.
    sdk::MobileAds::MutableConfiguration().autoAction = sdk::AdAutoAction::Click;
    policy->ShowInterstitial("checkpoint", nullptr);
    WaitShownAdEnds();
    EXPECT_EQ(AdEvents().back(), Ev("video_ads_watch", "interstitial", "int_checkpoint", "clicked"));

    // A failed show closes the caller's flow without an event and leaves no cooldown behind.
    rig.world.StepSeconds(adMob->GetInterstitialCooldown() + 0.5);
    sdk::FirebaseAnalytics::ClearRecorded();
    sdk::MobileAds::MutableConfiguration().interstitial.showFail = true;
    policy->ShowInterstitial("death", [&] { ++closed; });
    rig.world.Step(3);
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(AdEvents().empty());
    sdk::MobileAds::MutableConfiguration().interstitial.showFail = false;
    // Only a newly loaded ad is missing here, since the failure handler does not restart the
    // cooldown.
    ASSERT_TRUE(rig.world.StepUntil([&] { return adMob->CanShowInterstitial(); }, 120));

    // Ads removed: interstitials and the banner go, rewarded ads stay.
    ASSERT_NE(adMob->bannerView(), nullptr);
    policy->DisableAds();
    EXPECT_FALSE(policy->InterstitialIsReady());
    policy->ShowInterstitial("death", [&] { ++closed; });
    EXPECT_EQ(closed, 4);
    // Has meaning because the banner was asserted present before DisableAds.
    EXPECT_EQ(adMob->bannerView(), nullptr);
    EXPECT_FALSE(policy->BannerIsActive());
    EXPECT_TRUE(policy->RewardedIsReady());
}

// Each row is one way a rewarded ad can end, with the result reported and the number of rewards
// paid. Result and payment are separate: a clicked ad pays but reports clicked, and a reward that
// arrives after the close pays although canceled was already sent.
TEST_F(ZimbleAdManagerTest, RewardedOutcomesReportTheirResultAndPayWhenEarned) {
    struct Case {
        const char* name;
        sdk::AdAutoAction action;
        bool pauseApp;
        const char* result;
        int rewards;
    };
    const Case cases[] = {
        {"watched", sdk::AdAutoAction::Watch, false, "watched", 1},
        {"clicked then watched", sdk::AdAutoAction::Click, false, "clicked", 1},
        {"closed early", sdk::AdAutoAction::CloseEarly, false, "canceled", 0},
        // The reward held until focus returns comes after the close: reported canceled, still paid.
        {"reward after the close", sdk::AdAutoAction::Watch, true, "canceled", 1},
    };
    MakeReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one policy and each uses up an ad, so the next has to load first.
        ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady(); }, 600));
        sdk::MobileAds::MutableConfiguration().autoAction = c.action;
        sdk::MobileAds::MutableConfiguration().pauseAppWhileShowing = c.pauseApp;
        sdk::FirebaseAnalytics::ClearRecorded();
        int rewards = 0, closed = 0;
        policy->ShowRewarded([&] { ++rewards; }, "multiply_coins", [&] { ++closed; });
        // Long enough for the 1-second ad, its close and a reward that arrives after the close.
        rig.world.StepSeconds(3);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closed, 1);
        // Comparing the whole list also checks the order and that no event is sent twice.
        EXPECT_EQ(AdEvents(),
                  (std::vector<std::string>{Ev("video_ads_available", "rewarded", "rev_multiply_coins", "success"),
                                            Ev("video_ads_started", "rewarded", "rev_multiply_coins", "start"),
                                            Ev("video_ads_watch", "rewarded", "rev_multiply_coins", c.result)}));
    }
}

// Covers the two ways a rewarded request can come to nothing. Before the SDK starts it is dropped
// without a callback or event; once accepted, a failed show runs the close callback and pays
// nothing.
TEST_F(ZimbleAdManagerTest, ARewardedAdThatIsNotReadyIsSilentAndOneThatFailsToShowClosesOnce) {
    Make();
    int rewards = 0, closed = 0, interClosed = 0;
    // Before the SDK has started nothing is ready.
    EXPECT_FALSE(policy->RewardedIsReady());
    policy->ShowRewarded([&] { ++rewards; }, "death", [&] { ++closed; });
    policy->ShowInterstitial("death", [&] { ++interClosed; });
    // The interstitial request closes at once even without an SDK, in contrast to the rewarded one
    // before it.
    EXPECT_EQ(interClosed, 1);
    // Gives a late callback or event the chance to appear before the zero checks.
    rig.world.Step(2);
    EXPECT_EQ(rewards + closed, 0);
    EXPECT_TRUE(AdEvents().empty());

    ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady(); }, 600));
    sdk::MobileAds::MutableConfiguration().rewarded.showFail = true;
    policy->ShowRewarded([&] { ++rewards; }, "death", [&] { ++closed; });
    rig.world.StepSeconds(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
    // ShowRewarded sends the available event itself on accepting the request. The started and
    // watch events come from the layer's show and close signals, which a failed show does not
    // raise.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{Ev("video_ads_available", "rewarded", "rev_death", "success")}));
}

// With a null layer each call must return without touching it. The interstitial still runs its
// close callback, the rewarded request stays silent, and the hide request is still counted.
TEST_F(ZimbleAdManagerTest, WithoutAnAdsLayerNothingIsReadyAndOnlyTheBannerCountMoves) {
    ZimbleAdManager lone(remote, connection, nullptr);
    lone.Initialize();
    int closed = 0, rewarded = 0;
    lone.ShowInterstitial("death", [&] { ++closed; });
    // Both callbacks raise the same counter, so a 0 shows that neither ran.
    lone.ShowRewarded([&] { ++rewarded; }, "death", [&] { ++rewarded; });
    lone.SetActiveBanner(false);
    lone.DisableAds();
    rig.world.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(lone.RewardedIsReady());
    // DisableAds leaves the count alone, so the one hide request made above remains.
    EXPECT_EQ(lone.BannerHideRequests(), 1);
}

TEST_F(ZimbleAdManagerTest, BannerHideRequestsAreCountedInEveryStateAndNeverGoBelowZero) {
    remote.LoadConfig();
    Make();
    // Counted before the set-up, and honoured by it.
    policy->SetActiveBanner(false);
    ASSERT_TRUE(rig.world.StepUntil([&] { return policy->BannerIsActive(); }, 600));
    // Banners load in 0.1 seconds, so one requested by mistake would have appeared by now.
    rig.world.StepSeconds(0.5);
    // Active means set up, not visible: with one hide request pending, SetUpBanner never asks the
    // layer for a banner and no view exists.
    EXPECT_EQ(adMob->bannerView(), nullptr);
    policy->SetActiveBanner(true);
    rig.world.StepSeconds(0.5);
    ASSERT_NE(adMob->bannerView(), nullptr);
    EXPECT_TRUE(adMob->bannerView()->IsShown());
    EXPECT_EQ(adMob->bannerView()->GetPosition(), sdk::AdPosition::Bottom);

    struct Step {
        bool active;
        int count;
        bool shown;
    };
    const Step steps[] = {{true, 0, true},  // no credit for a true first
                          {false, 1, false}, {false, 2, false}, {true, 1, false}, {true, 0, true}, {true, 0, true}};
    // The count starts at 0 and goes 0, 1, 2, 1, 0, 0; the banner shows only in the rows where it
    // is 0.
    for (const Step& s : steps) {
        policy->SetActiveBanner(s.active);
        EXPECT_EQ(policy->BannerHideRequests(), s.count);
        // The view is read while hidden as well, which relies on hiding to keep it; it is
        // DisableAds that destroys it.
        EXPECT_EQ(adMob->bannerView()->IsShown(), s.shown);
    }
}

TEST_F(ZimbleAdManagerTest, HideBannerKeepsTheBannerUnsetWhateverTheCount) {
    remote.bools["hide_banner"] = true;
    Make();
    // Once the SDK has started, the policy is subscribed to Loaded, so the call below reaches
    // ApplyBannerSetting through the event.
    ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady(); }, 600));
    remote.LoadConfig();  // late: decided on its loaded event
    policy->SetActiveBanner(false);
    // Brings the count back to 0, where an active banner would be shown. As this one was never set
    // up, SetActiveBanner returns before it reaches the layer.
    policy->SetActiveBanner(true);
    rig.world.StepSeconds(0.5);
    EXPECT_FALSE(policy->BannerIsActive());
    EXPECT_EQ(adMob->bannerView(), nullptr);
    EXPECT_EQ(policy->BannerHideRequests(), 0);
}

// Each parameter pairs a remote interval with the cooldown expected from it, both in seconds.
class ZimbleAdManagerIntervalTest : public ZimbleAdManagerTest,
                                    public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(ZimbleAdManagerIntervalTest, ARemoteIntervalAboveZeroReplacesTheCooldown) {
    remote.ints["interstitial_interval"] = GetParam().first;
    Make();
    ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady() && adMob->interstitialAd(); }, 600));
    // Loaded only after the SDK has started, so the interval arrives through the Loaded event and
    // replaces a cooldown already in use.
    remote.LoadConfig();
    EXPECT_FLOAT_EQ(adMob->GetInterstitialCooldown(), GetParam().second);
}

// A remote 0 leaves the layer's 45 seconds in place, while 90 replaces them.
INSTANTIATE_TEST_SUITE_P(Intervals, ZimbleAdManagerIntervalTest,
                         ::testing::Values(std::pair{0, 45.0f}, std::pair{90, 90.0f}));

// The two sets say what is owned from the start and what is added once the store is ready; the two
// booleans are the HasNoAds values expected before and after that moment.
struct RemovalCase {
    const char* name;
    std::set<std::string> flagged, ownedOnceReady;
    bool noAdsAtStart, noAdsOnceReady;
};

class ZimbleAdManagerRemovalTest : public ZimbleAdManagerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ZimbleAdManagerRemovalTest, AdRemovalComesFromTheStartCheckOrTheStoreOnceReady) {
    const RemovalCase& c = GetParam();
    // Ownership is filled in before Make because CheckAdRemoval reads it when the SDK starts.
    store->flagged = c.flagged;
    store->owned = c.ownedOnceReady;
    remote.LoadConfig();
    Make();
    ASSERT_TRUE(rig.world.StepUntil([&] { return policy->RewardedIsReady(); }, 600));
    rig.world.StepSeconds(0.5);
    EXPECT_EQ(policy->HasNoAds(), c.noAdsAtStart);
    // The banner must be present exactly when ads are not removed, which checks the effect as well
    // as the flag.
    EXPECT_EQ(adMob->bannerView() != nullptr, !c.noAdsAtStart);
    // In the subscription row this destroys a banner that is already up. The flagged rows added no
    // OnReady handler, since the start check had already found the product, so nothing changes for
    // them.
    store->BecomeReady();
    EXPECT_EQ(policy->HasNoAds(), c.noAdsOnceReady);
    EXPECT_EQ(adMob->bannerView() != nullptr, !c.noAdsOnceReady);
    // Removing ads must leave rewarded ads available in each row.
    EXPECT_TRUE(policy->RewardedIsReady());
}

// The magic_pack row owns a product the policy does not ask about, so ads stay. Row names become
// part of the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Products, ZimbleAdManagerRemovalTest,
                         ::testing::Values(RemovalCase{"no_ads_flag", {"no_ads"}, {}, true, true},
                                           RemovalCase{"pack_flag", {"pack_1"}, {}, true, true},
                                           RemovalCase{"nothing", {}, {"magic_pack"}, false, false},
                                           // Owned through a subscription: no flag, so only the store knows.
                                           RemovalCase{"subscription", {}, {"no_ads"}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
