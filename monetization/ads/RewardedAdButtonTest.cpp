// The rewarded-ad button over a scripted ad policy and the real saved list of free first rewards: what a press
// does (free reward, ad, nothing ready), what the button shows, and what stays saved.
#include "monetization/ads/RewardedAdButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/IGameService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "monetization/testing/ScriptedRewardedAds.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "telemetry/analytics/Analytics.h"

using namespace game;

namespace {

// One button as the rewarded button template builds it: the press, its text, a loading indicator, an ad icon.
struct ButtonParts {
    engine::GameObject* root = nullptr;
    engine::Button* press = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* icon = nullptr;
    RewardedAdButton* button = nullptr;
    // One log for all four events, so a test can check their order as well as their number.
    std::vector<std::string> events;

    // This and ShowsLoading both want exactly one of the two parts visible; with both shown or
    // both hidden, each returns false.
    bool ShowsText() const { return text->IsEnabled() && !loading->IsActiveSelf(); }
    bool ShowsLoading() const { return !text->IsEnabled() && loading->IsActiveSelf(); }
};

class RewardedAdButtonWidgetTest : public ::testing::Test {
protected:
    // The recorded events are cleared last, so anything the two analytics calls before it send is
    // not counted by a test. SaveLoadService is registered before StartRun, which looks it up.
    RewardedAdButtonWidgetTest() {
        Analytics::Reset();
        Analytics::SendDelayedEvents();
        sdk::FirebaseAnalytics::ClearRecorded();
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IAdManager>(std::make_unique<game::testing::ScriptedRewardedAds>());
        ads = static_cast<game::testing::ScriptedRewardedAds*>(&ServiceLocator::GetService<IAdManager>());
        // Tests begin with no ad ready and opt in where they need one.
        ads->ready = false;
        ServiceLocator::Current()->Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        StartRun();
    }
    // The world goes first, so that buttons still alive are torn down while the ad policy they
    // unsubscribe from exists.
    ~RewardedAdButtonWidgetTest() override {
        world.Shutdown();
        ServiceLocator::Initialize();
        Analytics::Reset();
    }
    // A new run's saved list, read from the preferences as the start-up does.
    void StartRun() {
        // Called again, this registers a fresh list, so only what reached the preferences carries
        // over. A button keeps the pointer it fetched in Awake, which is why tests destroy their
        // buttons before starting another run.
        ServiceLocator::Current()->Register<RewardedAdSaveSystem>(
            std::make_unique<RewardedAdSaveSystem>(ServiceLocator::GetService<SaveLoadService>()));
        ServiceLocator::GetService<RewardedAdSaveSystem>().Initialize();
    }

    // `fields` is spliced into the JSON after a trailing comma, so it must hold at least one
    // member.
    std::unique_ptr<ButtonParts> Make(const std::string& fields) {
        auto parts = std::make_unique<ButtonParts>();
        parts->root = engine::RectTransform::CreateObject("Ad Button")->GetGameObject();
        parts->press = parts->root->AddComponent<engine::Button>();
        engine::Transform* at = parts->root->GetTransform();
        parts->text = engine::RectTransform::CreateObject("Label", at)->GetGameObject()->AddComponent<engine::Text>();
        parts->loading = engine::RectTransform::CreateObject("Loading", at)->GetGameObject();
        parts->icon = engine::RectTransform::CreateObject("AdIcon", at)->GetGameObject();
        // Off from the start, so an active icon proves that the button turned it on.
        parts->icon->SetActive(false);
        parts->button = TestComponents::Add<RewardedAdButton>(
            *parts->root, R"({"_button": 1, "_buttonText": 2, "_loadingIndicator": 3, "_adIcon": 4, )" + fields + "}",
            {{1, parts->press}, {2, parts->text}, {3, parts->loading}, {4, parts->icon}});
        // The listeners keep this raw pointer, so the returned parts must outlive the button's
        // events. The parts live on the heap, so their address stays the same when the unique_ptr
        // is handed to the caller.
        ButtonParts* p = parts.get();
        p->button->onRewardGranted.AddListener([p] { p->events.push_back("granted"); });
        p->button->onAdClosed.AddListener([p] { p->events.push_back("closed"); });
        p->button->onRewardedShowFailed.AddListener([p] { p->events.push_back("failed"); });
        p->button->onShowAdCalled.AddListener([p] { p->events.push_back("called"); });
        return parts;
    }
    // The "first_free_reward" events sent so far, by their placement.
    static std::vector<std::string> FreeRewardEvents() {
        std::vector<std::string> out;
        for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
            if (name == "first_free_reward") {
                // Pins the event to a single parameter, "placement"; std::get throws if its value
                // is not a string.
                EXPECT_EQ(params.size(), 1u);
                EXPECT_EQ(params.at(0).name, "placement");
                out.push_back(std::get<std::string>(params.at(0).value));
            }
        return out;
    }
    // Reads the raw preference, so the tests pin the stored format; "" means that nothing was ever
    // saved.
    static std::string Saved() { return engine::PlayerPrefs::GetString(RewardedAdSaveSystem::SAVE_KEY, ""); }

    engine::testing::TestWorld world;
    game::testing::ScriptedRewardedAds* ads = nullptr;
};

}  // namespace

// Follows one placement across two runs: the free press, the ad press, then a new button that
// knows only the saved list.
TEST_F(RewardedAdButtonWidgetTest, TheFirstPressOfAFreeButtonPaysWithoutAnAdOnceForGoodAndTheNextAsksForOne) {
    ads->ready = true;
    auto free = Make(R"("_firstRewardFree": true, "_adPlacementId": "shop_coins")");
    EXPECT_FALSE(free->icon->IsActiveSelf()) << "no ad icon while the reward is free";

    free->press->Press();
    EXPECT_EQ(free->events, std::vector<std::string>{"granted"});
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_EQ(Saved(), R"({"Items":["shop_coins"]})");
    EXPECT_EQ(FreeRewardEvents(), std::vector<std::string>{"shop_coins"});
    // A press does not redraw the button, so the icon stays off although the free reward is gone.
    EXPECT_FALSE(free->icon->IsActiveSelf()) << "the look waits for the next enable or loaded ad";

    free->press->Press();
    EXPECT_EQ(ads->placements, std::vector<std::string>{"shop_coins"});
    // The test plays the ad by running the captured callbacks itself, here reward first and close
    // second.
    ads->rewarded();
    ads->closed();
    EXPECT_EQ(free->events, (std::vector<std::string>{"granted", "called", "granted", "closed"}));
    // The second "granted" was earned through the ad, so no further free reward is reported.
    EXPECT_EQ(FreeRewardEvents().size(), 1u);
    ads->Load();
    EXPECT_TRUE(free->icon->IsActiveSelf());

    // Next run: the saved id makes the button a plain rewarded one from the start.
    engine::Object::DestroyImmediate(free->root);
    // The saved id is read back here, before the new button is made, so its first look already
    // shows the icon.
    StartRun();
    auto again = Make(R"("_firstRewardFree": true, "_adPlacementId": "shop_coins")");
    EXPECT_TRUE(again->icon->IsActiveSelf());
    again->press->Press();
    EXPECT_EQ(again->events, std::vector<std::string>{"called"});
    // One request from each run: had the second run paid for free again, the count would still be
    // 1.
    EXPECT_EQ(ads->placements.size(), 2u);
}

// The three "shared" buttons differ in when they learn that the reward is taken: one takes it, one
// was made before that, one after.
TEST_F(RewardedAdButtonWidgetTest, ButtonsSharingAPlacementShareItsFreeReward) {
    ads->ready = true;
    auto first = Make(R"("_firstRewardFree": true, "_adPlacementId": "shared")");
    auto sibling = Make(R"("_firstRewardFree": true, "_adPlacementId": "shared")");
    auto other = Make(R"("_firstRewardFree": true, "_adPlacementId": "elsewhere")");
    first->press->Press();
    auto later = Make(R"("_firstRewardFree": true, "_adPlacementId": "shared")");
    // Made before the reward was taken, the sibling still knows: one free reward per placement.
    sibling->press->Press();
    // `later` found the saved id when it was created, while `sibling` finds it only as it is
    // pressed; both end up asking for an ad.
    later->press->Press();
    other->press->Press();
    EXPECT_EQ(first->events, std::vector<std::string>{"granted"});
    EXPECT_EQ(sibling->events, std::vector<std::string>{"called"});
    EXPECT_EQ(later->events, std::vector<std::string>{"called"});
    EXPECT_EQ(other->events, std::vector<std::string>{"granted"});
    // Two requests from four presses: `first` and `other` were paid for free and never reached the
    // policy.
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"shared", "shared"}));
    EXPECT_EQ(Saved(), R"({"Items":["shared","elsewhere"]})");
    EXPECT_TRUE(later->icon->IsActiveSelf());
}

// Separates the two names a button can have: the override goes to the ad policy and to analytics,
// the serialized id to the save.
TEST_F(RewardedAdButtonWidgetTest, AnOverrideRenamesTheAskedAndReportedPlacementButNotTheSavedKey) {
    ads->ready = true;
    auto button = Make(R"("_firstRewardFree": true, "_adPlacementId": "skip")");
    button->button->OverridePlacement("button_skip_stage_3");
    // The first press pays for free and asks for nothing, so only the second one adds a placement
    // to the list.
    button->press->Press();
    button->press->Press();
    EXPECT_EQ(FreeRewardEvents(), std::vector<std::string>{"button_skip_stage_3"});
    EXPECT_EQ(Saved(), R"({"Items":["skip"]})");
    EXPECT_EQ(ads->placements, std::vector<std::string>{"button_skip_stage_3"});
    // An empty override means none, so the next request goes out under "skip" again.
    button->button->OverridePlacement("");
    button->press->Press();
    EXPECT_EQ(ads->placements.back(), "skip");
}

// The fixture leaves no ad ready and `_firstRewardFree` defaults to false, so the press ends at
// the failure event before anything is requested, reported or saved.
TEST_F(RewardedAdButtonWidgetTest, WithNoAdReadyAPressOnlyReportsTheFailure) {
    auto plain = Make(R"("_adPlacementId": "plain")");
    plain->press->Press();
    EXPECT_EQ(plain->events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_TRUE(FreeRewardEvents().empty());
    EXPECT_EQ(Saved(), "");
}

// Each row is checked before an ad loads, after it loads, and after the ad has gone and the button
// is shown again.
TEST_F(RewardedAdButtonWidgetTest, TheTextShowsWhileAPressCanPayElseTheLoadingIndicator) {
    struct Case {
        const char* name;
        const char* fields;
        bool taken;  // the placement's free reward was taken on an earlier run
        bool textBeforeLoad;
        bool iconBeforeLoad;
    };
    // In "plain" no ad is ready and the indicator is wanted, so the text hides; with the indicator
    // off it shows regardless. "free taken" hides the text in the same way, but its saved id turns
    // the icon on.
    const Case cases[] = {
        {"plain", R"("_adPlacementId": "a")", false, false, false},
        {"plain, no indicator", R"("_adPlacementId": "a", "_showLoadingIndicatorIfAdNotReady": false)", false, true,
         false},
        {"free pending", R"("_adPlacementId": "a", "_firstRewardFree": true)", false, true, false},
        {"free taken", R"("_adPlacementId": "a", "_firstRewardFree": true)", true, false, true},
        {"free taken, no indicator",
         R"("_adPlacementId": "a", "_firstRewardFree": true, "_showLoadingIndicatorIfAdNotReady": false)", true, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference is put in place before StartRun, since that is when the list is read; the
        // delete keeps a "taken" row from leaking into the next one.
        engine::PlayerPrefs::DeleteKey(RewardedAdSaveSystem::SAVE_KEY);
        if (c.taken) engine::PlayerPrefs::SetString(RewardedAdSaveSystem::SAVE_KEY, R"({"Items":["a"]})");
        StartRun();
        ads->ready = false;
        auto parts = Make(c.fields);
        EXPECT_EQ(parts->ShowsText(), c.textBeforeLoad);
        EXPECT_EQ(parts->ShowsLoading(), !c.textBeforeLoad);
        EXPECT_EQ(parts->icon->IsActiveSelf(), c.iconBeforeLoad);

        ads->Load();
        EXPECT_TRUE(parts->ShowsText());
        // Loading changes the text only: the icon depends on whether the free reward was taken,
        // not on an ad being ready.
        EXPECT_EQ(parts->icon->IsActiveSelf(), c.iconBeforeLoad);

        // Shown again after the ad went (a new one not loaded yet): the look follows on enable.
        ads->ready = false;
        // Clearing `ready` raises no event, so the off and on cycle is what makes the button ask
        // again.
        parts->root->SetActive(false);
        parts->root->SetActive(true);
        EXPECT_EQ(parts->ShowsText(), c.textBeforeLoad);
        // Must happen before the next case starts a new run, as this button still points to the
        // current saved list.
        engine::Object::DestroyImmediate(parts->root);
    }
    // The buttons of all the cases are gone by now; one that had not unsubscribed in OnDestroy
    // would be called here after its end.
    ads->Load();  // a destroyed button no longer listens
}

// Presses twice: first with the callbacks in reverse order on a live button, then with the button
// destroyed before either callback runs.
TEST_F(RewardedAdButtonWidgetTest, TheAdsEventsComeInEitherOrderAndAnEarnedRewardOutlivesTheButton) {
    ads->ready = true;
    engine::GameObject* prize = engine::GameObject::Create("Prize");
    prize->SetActive(false);
    auto button = Make(R"("_adPlacementId": "late")");
    // Wires a call as scene content would, next to the listener Make added in code. The two kinds
    // part ways once the button is destroyed, which the second half relies on.
    TestComponents::Fill(*button->button, R"({"onRewardGranted": [{"target": 1, "method": "SetActive", "arg": true}]})",
                         {{1, prize}});
    button->press->Press();
    ads->closed();
    ads->rewarded();  // the reward held until focus came back
    EXPECT_EQ(button->events, (std::vector<std::string>{"called", "closed", "granted"}));
    EXPECT_TRUE(prize->IsActiveSelf());

    // Gone before its ad paid out: the content wired to the reward still gets it, the button's own listeners and
    // the close do not.
    prize->SetActive(false);
    button->press->Press();
    // Copies of the callbacks, as the ad policy would hold them; they carry their own reference to
    // the button and a copy of the wired event.
    auto rewarded = ads->rewarded;
    auto closed = ads->closed;
    engine::Object::DestroyImmediate(button->root);
    // The reference no longer finds the button, so the copied event runs and activates the prize;
    // the close callback has no such fallback and does nothing.
    rewarded();
    closed();
    EXPECT_TRUE(prize->IsActiveSelf());
    // The four are "called", "closed", "granted" and the second "called"; a fifth would mean that
    // a listener added in code outlived the button.
    EXPECT_EQ(button->events.size(), 4u);
}
