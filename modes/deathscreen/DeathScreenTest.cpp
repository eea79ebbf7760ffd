// The death screen over a small level of three checkpoints: which deaths open it, which offer it makes, what its
// buttons grant, the stage skip and its event, and the two offers that run beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/UpdateContext.h"
#include "modes/deathscreen/DeathScreenControler.h"
#include "modes/deathscreen/DeathScreenView.h"
#include "modes/deathscreen/ReturnToCheckpointOffer.h"
#include "modes/deathscreen/SkipStageOffer.h"
#include "modes/deathscreen/Skiper.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/race/ResultValidity.h"
#include "modes/testing/CheckpointRig.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "player/bonuses/BonusService.h"
#include "player/life/DangerZoneDetector.h"
#include "player/life/Health.h"
#include "player/stats/PlayerBikeStats.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "telemetry/analytics/Analytics.h"

using namespace game;
using engine::Vector3;
using game::testing::CheckpointRig;

namespace {

// Ads whose interstitial readiness the test sets; rewarded ads are earned by hand.
struct ScriptedAds : IAdManager, IGameService {
    // Set by a test before its deaths. While true, a death in an unfinished run opens the screen
    // without waiting for the count, as the "interstitial ready" case checks.
    bool interstitialReady = false;
    std::vector<std::string> interstitials;
    void Initialize() override { onInitialized.Invoke(); }
    // Calls `onClosed` before it returns, as if the ad had been closed at once, so a test can
    // check what follows the ad without stepping the world.
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override {
        interstitials.push_back(placement);
        if (onClosed) onClosed();
    }
    // Runs neither callback, so a click on a rewarded button earns nothing here; the tests invoke
    // the button's `onRewardGranted` themselves.
    void ShowRewarded(std::function<void()>, const std::string&, std::function<void()>) override {}
    void DisableAds() override {}
    bool RewardedIsReady() override { return false; }
    bool InterstitialIsReady() override { return interstitialReady; }
    void SetActiveBanner(bool) override {}
};

// The settings a test varies. With `attemps` at 3 the screen opens on deaths 3 and 6; `isOneDeath`
// opens it on each death instead. `lives` turns on the remote `enable_health` flag, with
// `maxHealth` as the number of lives.
struct Options {
    int attemps = 3;
    bool isOneDeath = false;
    bool lives = false;
    int maxHealth = 3;
};

// A level of three checkpoints 10 m apart, a player with its life, and the death screen with every part of its
// panel, as the level scene wires them.
class DeathScreenRig : public CheckpointRig {
public:
    // Registers the services, then builds the level, the player and the screen, because later
    // parts are given pointers to earlier ones: the health needs the detector, and the controller
    // needs the view, the skiper and the health. In each JSON string the number of a reference
    // field is a key into the list that follows it, so the keys have to match in both places.
    explicit DeathScreenRig(Options options = {}) {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/content");
        Analytics::Reset();
        Analytics::SendDelayedEvents();
        sdk::FirebaseAnalytics::ClearRecorded();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<IAdManager>(ads);
        locator.Register<SaveLoadService>(save);
        save.Initialize();
        locator.Register<SkipStoreService>(skips);
        skips.Initialize();
        rewardedSave = std::make_unique<RewardedAdSaveSystem>(save);
        locator.Register<RewardedAdSaveSystem>(*rewardedSave);
        rewardedSave->Initialize();
        context = engine::GameObject::Create(UpdateContext::OBJECT_NAME)->AddComponent<UpdateContext>();
        bonuses = std::make_unique<BonusService>(*context, stats);
        locator.Register<BonusService>(*bonuses);
        bonuses->Initialize();
        if (options.lives) remote.bools["enable_health"] = true;

        MakeLevel(3);
        MakePlayer(Vector3(0, 1, 0));
        // The death height of -20 is a plain value, not a key. `Die` relies on it when it drops
        // the body to -30.
        detector = TestComponents::Add<DangerZoneDetector>(*player, R"({"_deadCoordinateY": -20,
                                                                       "_checkpointInteractor": 1})",
                                                           {{1, interactor}});
        health = TestComponents::Add<Health>(
            *player, R"({"_maxHealth": )" + std::to_string(options.maxHealth) + R"(, "_dangerZoneDetector": 1})",
            {{1, detector}});
        players.RegisterPlayer(player->GetTransform());

        engine::GameObject* level = engine::GameObject::Create("Level");
        validity = level->AddComponent<ResultValidity>();
        skiper = TestComponents::Add<Skiper>(*level, R"({"_checkpointInteractor": 1, "_checkpointsManager": 2,
                                                       "_resultValidity": 3})",
                                             {{1, interactor}, {2, manager}, {3, validity}});
        MakeView();
        gameCanvas = engine::GameObject::Create("Game Canvas")->AddComponent<engine::Canvas>();
        controler = TestComponents::Add<DeathScreenControler>(
            *level,
            R"({"_attemps": )" + std::to_string(options.attemps) + R"(, "_bonusTimeInSeconds": 300, "_isOneDeath": )" +
                (options.isOneDeath ? "true" : "false") +
                R"(, "_gameCanvas": 1, "_view": 2, "_skiper": 3, "_health": 4})",
            {{1, gameCanvas}, {2, view}, {3, skiper}, {4, health}});
        // Loaded only after the whole scene exists, so a component that waits for the remote
        // values gets them now; the step then gives the scene one update before the test starts.
        remote.LoadConfig();
        world.Step();
    }

    // Builds the panel and wires it to the view. `_bonusIcon` is left out, which works because the
    // view tests that reference before it uses it.
    void MakeView() {
        engine::Transform* root = engine::RectTransform::CreateObject("Death Screen");
        auto child = [](const std::string& name, engine::Transform* parent) {
            return engine::RectTransform::CreateObject(name, parent);
        };
        engine::Transform* container = child("Container", root);
        engine::RectTransform* rewardRect = child("Reward", container);
        reward =
            TestComponents::Add<RewardedAdButton>(*rewardRect->GetGameObject(), R"({"_adPlacementId": "death"})", {});
        rewardText = child("Reward Text", rewardRect)->GetGameObject()->AddComponent<engine::Text>();
        freeSkip = child("Free Skip", container)->GetGameObject()->AddComponent<engine::Button>();
        freeSkipsText =
            child("Free Skips Text", freeSkip->GetTransform())->GetGameObject()->AddComponent<engine::Text>();
        engine::RectTransform* buyRect = child("Buy Skips", container);
        // The buy item is off centre and the reward starts at x = 0, so a test can tell that the
        // skip offer moved the reward to x = 250 and left y at -40.
        buyRect->SetAnchoredPosition(engine::Vector2(-250, -40));
        rewardRect->SetAnchoredPosition(engine::Vector2(0, -40));
        buy = TestComponents::Add<ShopItem>(*buyRect->GetGameObject(), R"({"_productId": "skip_5"})", {});
        engine::RectTransform* replayRect = child("Replay", container);
        replay = replayRect->GetGameObject()->AddComponent<engine::Button>();
        replayGroup = replayRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
        bonus = child("Bonus", container)->GetGameObject();
        bonusTime = child("Bonus Time", bonus->GetTransform())->GetGameObject()->AddComponent<engine::Text>();
        view = TestComponents::Add<DeathScreenView>(
            *root->GetGameObject(),
            R"({"_container": 1, "_rewardButton": 2, "_freeSkipButton": 3, "_buySkipButton": 4, "_replayButton": 5,
                "_replayGroup": 6, "_rewardText": 7, "_freeSkipsText": 8, "_bonus": 9, "_bonusTime": 10})",
            {{1, container},
             {2, reward},
             {3, freeSkip},
             {4, buy},
             {5, replay},
             {6, replayGroup},
             {7, rewardText},
             {8, freeSkipsText},
             {9, bonus},
             {10, bonusTime}});
        root->GetGameObject()->SetActive(false);
    }

    // The world is shut down first, while the services are still alive: members are destroyed only
    // after this body has run. The locator, which was given references to those members, is then
    // initialised again.
    ~DeathScreenRig() {
        world.Shutdown();
        ServiceLocator::Initialize();
        Analytics::Reset();
    }

    /// Kills the rider by falling (by the zone with `zone`), as the detector and the zones do.
    void Die(DeathReason reason = DeathReason::Fell) {
        if (reason == DeathReason::Fell) {
            // A fall is noticed when a step finds the body below -20. It is put back above that
            // height straight after, so later steps do not see a second fall, and z is kept so the
            // rider's place along the level does not change.
            body->SetPosition(Vector3(0, -30, body->GetPosition().z));
            world.Step();
            body->SetPosition(Vector3(0, 1, body->GetPosition().z));
        } else if (reason == DeathReason::DangerZone) {
            detector->DieFromDangerZone();
        } else {
            detector->Die();
        }
    }

    bool ScreenOpen() const { return view->GetGameObject()->IsActiveSelf(); }
    // Reads the part's own flag and not its parents', so a part can count as shown while the panel
    // is closed.
    bool Shown(const engine::Component* part) const { return part->GetGameObject()->IsActiveSelf(); }
    float GhostLeft() const { return bonuses->GetBonus(BonusTag::Ghost)->LeftTimeInSeconds(); }

    // From here to `bonuses` the order matters: members are destroyed in reverse, so
    // `rewardedSave` goes before the `save` it was built on, and `bonuses` before `stats`.
    ScriptedAds ads;
    SaveLoadService save;
    SkipStoreService skips;
    std::unique_ptr<RewardedAdSaveSystem> rewardedSave;
    UpdateContext* context = nullptr;
    PlayerBikeStats stats{remote};
    std::unique_ptr<BonusService> bonuses;
    DangerZoneDetector* detector = nullptr;
    Health* health = nullptr;
    ResultValidity* validity = nullptr;
    Skiper* skiper = nullptr;
    engine::Canvas* gameCanvas = nullptr;
    DeathScreenControler* controler = nullptr;
    DeathScreenView* view = nullptr;
    RewardedAdButton* reward = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Button* freeSkip = nullptr;
    engine::Text* freeSkipsText = nullptr;
    ShopItem* buy = nullptr;
    engine::Button* replay = nullptr;
    engine::CanvasGroup* replayGroup = nullptr;
    engine::GameObject* bonus = nullptr;
    engine::Text* bonusTime = nullptr;
};

}  // namespace

// Plays all the deaths in one rig, since the offer depends on how many deaths of the same cause
// came before. The order of the rows is therefore part of the test: a row added or moved can shift
// the expected offers after it.
TEST(DeathScreenTest, OffersFollowTheCauseOfEachDeathAndTheGrantedRewardIsTheOneShown) {
    struct Death {
        DeathReason reason;
        int ghostSecondsHeld;  // Ghost time held when the rider dies
        const char* placement;
        const char* rewardText;  // empty: the skip offer (its text is "Skip")
        BonusTag grantedBonus;   // checked for the bonus and revive offers
    };
    // Falls and danger-zone deaths are counted apart, each from 0. Fall counts 0 and 2 give a
    // skip, 1 and 3 a bonus, first Spring and then Rocket. Danger-zone counts 0 and 4 give the
    // revive, 1 and 3 a skip; count 2 would be a revive too, but the held Ghost time turns it into
    // a skip.
    const std::vector<Death> deaths = {
        {DeathReason::Fell, 0, "skip_on_death_screen", "Skip", BonusTag::Spring},
        {DeathReason::Fell, 0, "bonus_on_death_screen", "Spring", BonusTag::Spring},
        {DeathReason::Fell, 0, "skip_on_death_screen", "Skip", BonusTag::Spring},
        {DeathReason::Fell, 0, "bonus_on_death_screen", "Rocket", BonusTag::Rocket},
        {DeathReason::DangerZone, 0, "revive_on_death_screen", "Revive", BonusTag::Ghost},
        {DeathReason::DangerZone, 0, "skip_on_death_screen", "Skip", BonusTag::Spring},
        // Even count, but Ghost time is held: a skip, and the count still moves on.
        {DeathReason::DangerZone, 2, "skip_on_death_screen", "Skip", BonusTag::Spring},
        {DeathReason::DangerZone, 0, "skip_on_death_screen", "Skip", BonusTag::Spring},
        {DeathReason::DangerZone, 0, "revive_on_death_screen", "Revive", BonusTag::Ghost},
        {DeathReason::None, 0, "skip_on_death_screen", "Skip", BonusTag::Spring},
    };
    // Opens the screen on each death, so that every row gets an offer to check.
    DeathScreenRig rig({.isOneDeath = true});
    for (size_t i = 0; i < deaths.size(); ++i) {
        const Death& death = deaths[i];
        SCOPED_TRACE("death " + std::to_string(i + 1));
        if (death.ghostSecondsHeld > 0) rig.bonuses->AddBonus(BonusTag::Ghost, death.ghostSecondsHeld);
        rig.Die(death.reason);
        ASSERT_TRUE(rig.ScreenOpen());
        EXPECT_EQ(rig.reward->Placement(), death.placement);
        EXPECT_EQ(rig.rewardText->GetText(), death.rewardText);
        const bool isSkip = std::string(death.placement) == "skip_on_death_screen";
        // No free skips are held in this test, so a skip offer comes with the buy item; the other
        // two offers show the bonus block instead.
        EXPECT_EQ(rig.Shown(rig.buy), isSkip);
        EXPECT_EQ(rig.bonus->IsActiveSelf(), !isSkip);
        if (!isSkip) {
            EXPECT_EQ(rig.bonusTime->GetText(), "5 min");
            // The grant is measured as a difference, so whatever time the bonus already had does
            // not count.
            const float before = rig.bonuses->GetBonus(death.grantedBonus)->ActiveTimeInSeconds();
            rig.reward->onRewardGranted.Invoke();
            EXPECT_NEAR(rig.bonuses->GetBonus(death.grantedBonus)->ActiveTimeInSeconds() - before, 300, 1);
            EXPECT_FALSE(rig.ScreenOpen());
        } else {
            // A skip offer is closed by replay rather than by its reward, so the rider does not
            // move on towards the end of the run, where skips are no longer offered.
            rig.replay->onClick.Invoke();
        }
        // Long enough for both ways back: the revive that waits for one physics step and the
        // return to the checkpoint.
        rig.world.StepSeconds(0.2);
        EXPECT_TRUE(rig.detector->isAlive());
        // Granted Ghost time runs out before the next death, so only the case that holds it sees it.
        if (rig.bonuses->GetBonus(BonusTag::Ghost)->HasBonus()) rig.world.StepSeconds(rig.GhostLeft() + 1);
        ASSERT_FALSE(rig.bonuses->GetBonus(BonusTag::Ghost)->HasBonus());
    }
}

// Checks what a death leads to: the screen, with the game canvas off until replay is pressed, or a
// return without any input about a second later. When the lives run out, neither happens and the
// rider stays dead.
TEST(DeathScreenTest, CountedDeathsOpenTheScreenOrSendTheRiderBackAfterASecond) {
    struct Case {
        const char* name;
        Options options;
        bool interstitialReady;
        bool finished;                  // every checkpoint reached: progress 1
        std::vector<bool> screenOpens;  // for deaths 1, 2, 3 ...
    };
    // A ready interstitial opens the screen at once, but not in a finished run, while `isOneDeath`
    // holds even there. With 4 lives the third death opens it by the count of three; the fourth
    // uses up the last life and opens nothing.
    const std::vector<Case> cases = {
        {"every third death", {}, false, false, {false, false, true, false, false, true}},
        {"interstitial ready", {}, true, false, {true, true, true}},
        {"one death", {.isOneDeath = true}, false, false, {true, true, true}},
        {"finished run", {}, true, true, {false, false, false, false}},
        {"finished run, one death", {.isOneDeath = true}, false, true, {true, true}},
        {"lives while they last", {.lives = true, .maxHealth = 4}, false, false, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeathScreenRig rig(c.options);
        rig.ads.interstitialReady = c.interstitialReady;
        if (c.finished)
            for (int number = 1; number <= 3; ++number)
                rig.Enter(number);
        for (size_t i = 0; i < c.screenOpens.size(); ++i) {
            SCOPED_TRACE("death " + std::to_string(i + 1));
            rig.Die();
            EXPECT_EQ(rig.ScreenOpen(), c.screenOpens[i]);
            EXPECT_EQ(rig.gameCanvas->IsEnabled(), !c.screenOpens[i]);
            if (c.screenOpens[i]) {
                rig.replay->onClick.Invoke();
                EXPECT_TRUE(rig.gameCanvas->IsEnabled());
                // Replay asks for an interstitial even in the cases where none is ready.
                EXPECT_EQ(rig.ads.interstitials.back(), "death");
                rig.world.StepSeconds(0.1);
                EXPECT_TRUE(rig.detector->isAlive());
            } else if (c.options.lives && rig.health->Current() <= 0) {
                // Longer than the one-second return, so a rider that is still dead is not merely
                // waiting for it.
                rig.world.StepSeconds(1.5);
                EXPECT_FALSE(rig.detector->isAlive()) << "the lives-over popup takes that death";
            } else {
                // The return is due 1 s after the death: not yet done at 0.9 s, done by 1.1 s.
                rig.world.StepSeconds(0.9);
                EXPECT_FALSE(rig.detector->isAlive());
                rig.world.StepSeconds(0.2);
                EXPECT_TRUE(rig.detector->isAlive());
            }
        }
    }
}

// Two deaths before the checkpoint and two after it pass without an opening; had the count run on,
// the third would have opened the screen. The fifth death is the third since the checkpoint and
// opens it.
TEST(DeathScreenTest, ANewCheckpointStartsTheCountAgain) {
    DeathScreenRig rig;
    for (int i = 0; i < 2; ++i) {
        rig.Die();
        rig.world.StepSeconds(1.1);
    }
    rig.Enter(1);
    for (int i = 0; i < 2; ++i) {
        rig.Die();
        EXPECT_FALSE(rig.ScreenOpen());
        rig.world.StepSeconds(1.1);
    }
    rig.Die();
    EXPECT_TRUE(rig.ScreenOpen());
}

// Runs the same steps for both kinds of skip: the rider dies at checkpoint 1, the skip moves it to
// checkpoint 2 while it is still dead, and one step later it is alive there. Only the button, the
// free-skip count and the `skip_type` differ.
TEST(DeathScreenTest, SkipsMoveTheRiderOnAndReviveItOnePhysicsStepLater) {
    struct Case {
        const char* name;
        int freeSkips;
        const char* skipType;
    };
    for (const Case& c : {Case{"rewarded", 0, "rewarded"}, Case{"free", 2, "free_skip"}}) {
        SCOPED_TRACE(c.name);
        DeathScreenRig rig({.isOneDeath = true});
        rig.skips.AddSkips(c.freeSkips);
        rig.Enter(1);
        rig.Die();
        ASSERT_TRUE(rig.ScreenOpen());
        // Drops the events of the level and the death, so the record checked below starts with the
        // skip.
        sdk::FirebaseAnalytics::ClearRecorded();
        if (c.freeSkips > 0)
            rig.freeSkip->onClick.Invoke();
        else
            rig.reward->onRewardGranted.Invoke();
        EXPECT_EQ(rig.interactor->CurrentCheckpointNumber(), 2);
        // Checkpoints are 10 m apart, which puts number 2 at z = 20.
        EXPECT_NEAR(rig.body->GetPosition().z, 20, 1e-3);
        EXPECT_FALSE(rig.detector->isAlive()) << "shown only once the physics has the new position";
        EXPECT_TRUE(rig.validity->ResultIsInvalid());
        // A free skip is spent, so 2 leaves 1; for the rewarded one max(0, 0 - 1) keeps the
        // expected count at 0.
        EXPECT_EQ(rig.skips.FreeSkips(), std::max(0, c.freeSkips - 1));
        rig.world.Step();
        EXPECT_TRUE(rig.detector->isAlive());
        EXPECT_NEAR(rig.body->GetPosition().z, 20, 1e-3) << "revived in place, at the checkpoint it skipped to";

        const auto& recorded = sdk::FirebaseAnalytics::Recorded();
        ASSERT_FALSE(recorded.empty());
        EXPECT_EQ(recorded.back().first, "skip");
        const std::vector<sdk::FirebaseParameter>& parameters = recorded.back().second;
        // The number, order and names of the parameters are fixed here, but the value of
        // `level_number` is not compared. The stage is 2, the checkpoint number after the skip,
        // and is held as an int64.
        ASSERT_EQ(parameters.size(), 3u);
        EXPECT_EQ(parameters[0].name, "skip_type");
        EXPECT_EQ(std::get<std::string>(parameters[0].value), c.skipType);
        EXPECT_EQ(parameters[1].name, "level_number");
        EXPECT_EQ(parameters[2].name, "stage_number");
        EXPECT_EQ(std::get<int64_t>(parameters[2].value), 2);
    }
}

TEST(DeathScreenTest, NoSkipIsOfferedOrMadeOnceTheRunIsFinished) {
    DeathScreenRig rig({.isOneDeath = true});
    // With a free skip in store, the missing free-skip button below can only come from the
    // finished run, not from a lack of skips.
    rig.skips.AddSkips(1);
    for (int number = 1; number <= 3; ++number)
        rig.Enter(number);
    rig.Die(DeathReason::None);
    ASSERT_TRUE(rig.ScreenOpen());
    EXPECT_FALSE(rig.Shown(rig.reward));
    EXPECT_FALSE(rig.Shown(rig.freeSkip));
    EXPECT_FALSE(rig.Shown(rig.buy));
    // The skiper is called directly, past the hidden buttons, to show that it refuses by itself:
    // the rider stays at checkpoint 3 and the free skip is not spent.
    rig.skiper->Skip();
    rig.skiper->FreeSkip();
    EXPECT_EQ(rig.interactor->CurrentCheckpointNumber(), 3) << "a skip there would throw the rider back to the start";
    EXPECT_EQ(rig.skips.FreeSkips(), 1);
}

TEST(DeathScreenTest, SkipOfferShowsTheRightButtonsAndABoughtPackSwapsThem) {
    DeathScreenRig rig({.isOneDeath = true});
    rig.Die();
    // No free skips: the rewarded skip mirrors the buy item.
    EXPECT_TRUE(rig.Shown(rig.reward));
    EXPECT_TRUE(rig.Shown(rig.buy));
    EXPECT_FALSE(rig.Shown(rig.freeSkip));
    // The buy item is at x = -250, so its mirror about the centre is 250; y is not touched.
    EXPECT_FLOAT_EQ(rig.reward->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x, 250);
    EXPECT_FLOAT_EQ(rig.reward->GetComponent<engine::RectTransform>()->GetAnchoredPosition().y, -40);
    EXPECT_EQ(rig.rewardText->GetText(), "Skip");
    // The absent remote delay reads 0: replay is usable at once.
    EXPECT_TRUE(rig.replayGroup->GetInteractable());
    EXPECT_FLOAT_EQ(rig.replayGroup->GetAlpha(), 1);

    // The skips are added before the event is raised, since the screen reads the count when it
    // hears of the purchase.
    rig.skips.AddSkips(5);
    rig.buy->onItemPurchased.Invoke();
    EXPECT_TRUE(rig.ScreenOpen());
    EXPECT_FALSE(rig.Shown(rig.reward));
    EXPECT_FALSE(rig.Shown(rig.buy));
    EXPECT_TRUE(rig.Shown(rig.freeSkip));
    EXPECT_EQ(rig.freeSkipsText->GetText(), "You have: <color #00D300>5");

    // Later deaths bring up a skip offer again from a fresh opening, as a death without a cause
    // gets one. The count still reads 5, because replay spends no skip.
    rig.replay->onClick.Invoke();
    rig.world.StepSeconds(1.1);
    rig.Die(DeathReason::DangerZone);
    rig.replay->onClick.Invoke();
    rig.world.StepSeconds(1.1);
    rig.Die(DeathReason::None);
    EXPECT_TRUE(rig.Shown(rig.freeSkip));
    EXPECT_FALSE(rig.Shown(rig.reward));
    EXPECT_EQ(rig.freeSkipsText->GetText(), "You have: <color #00D300>5");
}

// Drives the view alone, without a death. Counted from `SetDefault`, the pop-in ends at 0.2 s, the
// delay at 2.2 s and the fade at 2.7 s; the checks sit at 2.1, 2.3 and 2.9 s.
TEST(DeathScreenTest, ReplayFadesInAfterItsDelayOnceThePanelHasPoppedIn) {
    DeathScreenRig rig;
    DeathScreenView* view = rig.view;
    view->SetDefault(2);
    EXPECT_FALSE(rig.replayGroup->GetInteractable());
    EXPECT_FLOAT_EQ(rig.replayGroup->GetAlpha(), 0);
    rig.world.StepSeconds(2.1);  // 0.2 s pop-in, then the delay
    EXPECT_FALSE(rig.replayGroup->GetInteractable());
    rig.world.StepSeconds(0.2);
    EXPECT_TRUE(rig.replayGroup->GetInteractable());
    rig.world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rig.replayGroup->GetAlpha(), 1);
    view->ShowRespawnOffer();
    EXPECT_FLOAT_EQ(rig.reward->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x, 0);
    EXPECT_EQ(rig.rewardText->GetText(), "Revive");
}

// `attemps` of 100 keeps the death screen closed for all the deaths here, so the rider comes back
// after a second each time and only the offer reacts.
TEST(DeathScreenTest, FifthDeathOfferShowsOnTheFifthAndTenthDeathAndHidesAfterItsDelay) {
    DeathScreenRig rig({.attemps = 100});
    engine::GameObject* offerObject = engine::GameObject::Create("Skip Offer");
    auto* group = offerObject->AddComponent<engine::CanvasGroup>();
    offerObject->SetActive(false);
    TestComponents::Add<SkipStageOffer>(*rig.skiper->GetGameObject(),
                                        R"({"_offerView": 1, "_hideDelay": 5, "_dangerZoneDetector": 2,
                                            "_checkpointInteractor": 3, "_skiper": 4})",
                                        {{1, group}, {2, rig.detector}, {3, rig.interactor}, {4, rig.skiper}});
    rig.world.Step();
    std::vector<int> shownAt;
    for (int death = 1; death <= 11; ++death) {
        rig.Die();
        // Carries the rider past its return. The further 5 s puts the last check 6.1 s after the
        // death, beyond the hide delay of 5 s.
        rig.world.StepSeconds(1.1);
        if (offerObject->IsActiveSelf()) shownAt.push_back(death);
        rig.world.StepSeconds(5);
        EXPECT_FALSE(offerObject->IsActiveSelf()) << "death " << death;
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10}));
}

// The threshold is the checkpoint height 0 minus `_heightOffset` 3, so -3. Dropping below it shows
// the offer, and the end of the countdown or a climb back above it hides it. After the countdown
// has hidden it, the rider must reach checkpoint height again before another drop can show it.
TEST(DeathScreenTest, FallingOfferShowsOncePerFallWithItsCountdown) {
    DeathScreenRig rig;
    engine::GameObject* offerObject = engine::RectTransform::CreateObject("Fall Offer")->GetGameObject();
    auto* group = offerObject->AddComponent<engine::CanvasGroup>();
    auto* timer = engine::RectTransform::CreateObject("Timer", offerObject->GetTransform())
                      ->GetGameObject()
                      ->AddComponent<engine::Text>();
    auto* offer = TestComponents::Add<ReturnToCheckpointOffer>(
        *rig.skiper->GetGameObject(),
        R"({"_offerView": 1, "_hideDelay": 5, "_heightOffset": 3, "_checkpointInteractor": 2,
            "_checkpointsManager": 3, "_timerText": 4})",
        {{1, group}, {2, rig.interactor}, {3, rig.manager}, {4, timer}});
    rig.world.Step();
    EXPECT_FALSE(offer->OffeeIsShowing());
    auto at = [&](float y) {
        rig.body->SetPosition(Vector3(0, y, 0));
        rig.world.Step();
    };
    at(-2);  // above the threshold of -3
    EXPECT_FALSE(offer->OffeeIsShowing());
    at(-4);
    EXPECT_TRUE(offer->OffeeIsShowing());
    // The first text is read before any time passes; after that a text is added only when it
    // changes, so the list holds the steps from 5 to 0. The sixth second leaves room for the
    // hiding.
    std::vector<std::string> countdown{timer->GetText()};
    for (int second = 0; second < 6; ++second) {
        rig.world.StepSeconds(1);
        if (countdown.back() != timer->GetText()) countdown.push_back(timer->GetText());
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(offer->OffeeIsShowing());
    at(-5);  // still the same fall
    EXPECT_FALSE(offer->OffeeIsShowing());
    at(-2.5f);  // back above the threshold, below the checkpoint: not yet armed
    at(-4);
    EXPECT_FALSE(offer->OffeeIsShowing());
    at(0);  // back at checkpoint height
    at(-4);
    EXPECT_TRUE(offer->OffeeIsShowing());
    at(-1);  // climbing back above the threshold hides it
    // -1 is above the threshold of -3; the hiding is given half a second rather than expected at
    // once.
    rig.world.StepSeconds(0.5);
    EXPECT_FALSE(offer->OffeeIsShowing());
}
