// The win screen: opened at the last checkpoint, its results read on its first frame, the needle's multiplier,
// the rewarded multiply that banks the extra coins once, and the rewarded-ad button it presses through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"
#include "modes/coins/Coin.h"
#include "modes/coins/CoinManager.h"
#include "modes/coins/CoinSpawner.h"
#include "modes/race/RaceController.h"
#include "modes/race/RunTimeText.h"
#include "modes/race/StopWatch.h"
#include "modes/race/StopwatchView.h"
#include "modes/testing/RaceRig.h"
#include "modes/winscreen/MultipliersView.h"
#include "modes/winscreen/MultiplyCoinsButton.h"
#include "modes/winscreen/NeedleView.h"
#include "modes/winscreen/RewardScale.h"
#include "modes/winscreen/WinScreenOpener.h"
#include "modes/winscreen/WinScreenResults.h"
#include "monetization/ads/RewardedAdButton.h"
#include "skins/currency/IMoneyBank.h"

using namespace game;

namespace {

// The text is added to the object that the rect creation made, so each text has a RectTransform to
// be laid out with.
engine::Text* MakeText(const std::string& name, engine::Transform* parent = nullptr) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    return rect->GetGameObject()->AddComponent<engine::Text>();
}

// A scale with its texts, needle and glows on one object of `parent` (none: a root object).
struct ScaleParts {
    RewardScale* scale = nullptr;
    NeedleView* needle = nullptr;
    MultipliersView* view = nullptr;
    engine::RectTransform* pivot = nullptr;
    std::vector<engine::Text*> texts;
    std::vector<engine::Image*> glows;

    // Builds the objects, registers them under local ids and then fills the components from JSON
    // that names those ids. Ids 1 and 2 are the scale and the needle pivot, texts count from 10
    // and glows from 20, so up to ten texts fit before the ranges meet.
    ScaleParts(const std::string& multipliers, int texts_, int glows_, engine::Transform* parent = nullptr) {
        engine::RectTransform* root = engine::RectTransform::CreateObject("Scale", parent);
        engine::GameObject& object = *root->GetGameObject();
        std::string textIds, glowIds;
        for (int i = 0; i < texts_; ++i) {
            texts.push_back(MakeText("x" + std::to_string(i), root));
            // Builds a comma-separated id list: three texts give "10,11,12".
            textIds += (i ? "," : "") + std::to_string(10 + i);
        }
        for (int i = 0; i < glows_; ++i) {
            engine::Image* glow =
                engine::RectTransform::CreateObject("Glow", root)->GetGameObject()->AddComponent<engine::Image>();
            // Glows start switched off, so one that is found on later was turned on by the view.
            glow->SetEnabled(false);
            glows.push_back(glow);
            glowIds += (i ? "," : "") + std::to_string(20 + i);
        }
        scale = object.AddComponent<RewardScale>();
        engine::LoadContext context("scale");
        for (int i = 0; i < texts_; ++i)
            context.AddLocal(engine::Json(10 + i), texts[size_t(i)]);
        for (int i = 0; i < glows_; ++i)
            context.AddLocal(engine::Json(20 + i), glows[size_t(i)]);
        context.AddLocal(engine::Json(1), scale);
        pivot = engine::RectTransform::CreateObject("Needle", root);
        context.AddLocal(engine::Json(2), pivot);
        // Looks up the registered type of the component passed in and reads the JSON into its
        // fields, which reaches private fields without setters.
        const auto fill = [&](auto& c, const std::string& json) {
            const engine::SerializedType* type =
                engine::ComponentRegistry::Find<std::remove_reference_t<decltype(c)>>();
            context.ReadFields(*type, type->Cast(c), engine::ParseJson(json));
        };
        // The multiplier list is pasted in as JSON text, so the caller must pass a complete array
        // such as "[2, 3]".
        fill(*scale,
             R"({"_multipliers": )" + multipliers + R"(, "_periodTime": 1.2, "_multiplierTexts": [)" + textIds + "]}");
        needle = object.AddComponent<NeedleView>();
        fill(*needle, R"({"_needlePivot": 2, "_rewardScale": 1})");
        view = object.AddComponent<MultipliersView>();
        fill(*view, R"({"_rewardScale": 1, "_multipliersTexts": [)" + textIds + R"(], "_glows": [)" + glowIds + "]}");
    }
    float Angle() const {
        float z = pivot->GetLocalEulerAngles().z;
        // Folds the upper half of the circle to negative angles: 270 becomes -90, which can be
        // compared with the expected end of the swing.
        return z > 180 ? z - 360 : z;
    }
};

TEST(RewardScaleTest, TheNeedlePicksTheMultiplierOfItsSliceAndTurnsFromPlus90ToMinus90) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.02));
    ScaleParts parts("[1.5, 2, 3]", 3, 3);
    int changes = 0;
    // Added before the first step so that no change is missed. Index 0 is already current at that
    // point, so the first slice raises no event.
    parts.scale->onCurrentMultiplierIndexChanged.Add([&] { ++changes; });
    world.Step();
    EXPECT_EQ(parts.texts[0]->GetText(), "x1.5");
    EXPECT_EQ(parts.texts[1]->GetText(), "x2");
    EXPECT_EQ(parts.texts[2]->GetText(), "x3");

    // A way takes 1.2 s and the sine ease is at its middle at half time, so 0.6 s gives 0.5 and
    // slice floor(0.5 × 3) = 1. At 1.8 s the needle is at 0.5 again, on its way back.
    const struct {
        double at;
        float needle, multiplier, angle;
    } samples[] = {{0.0, 0.0f, 1.5f, 90}, {0.6, 0.5f, 2, 0}, {1.2, 1.0f, 3, -90}, {1.8, 0.5f, 2, 0}};
    double elapsed = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times are absolute, so only the difference from the previous sample is stepped.
        world.StepSeconds(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(parts.scale->NeedleValue(), s.needle, 0.03);
        EXPECT_EQ(parts.scale->CurrentMultiplier(), s.multiplier);
        // The angle spans 180 degrees over the scale, so a needle error of 0.03 is 5.4 degrees,
        // just inside this tolerance.
        EXPECT_NEAR(parts.Angle(), s.angle, 6);
    }
    EXPECT_EQ(changes, 3);  // 1.5 → 2 → 3 → 2

    const float stopped = parts.scale->Stop();
    // Read after Stop and compared half a second later, by which time a running needle would have
    // moved.
    const float needle = parts.scale->NeedleValue();
    world.StepSeconds(0.5);
    EXPECT_EQ(parts.scale->NeedleValue(), needle);
    EXPECT_EQ(parts.scale->CurrentMultiplier(), stopped);
}

TEST(RewardScaleTest, TheNeedleMappingClampsToTheScale) {
    // The expected angles follow 90 - 180 × value once the value is clamped to 0..1: 0.25 gives
    // 45, while -1 and 2 give the same angles as 0 and 1.
    const struct { float value, angle; } cases[] = {{0, 90}, {0.5f, 0}, {1, -90}, {-1, 90}, {2, -90}, {0.25f, 45}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NeedleView::MapZeroToOneTo90ToMinus90(c.value), c.angle) << c.value;
}

TEST(RewardScaleTest, OnlyTheGlowUnderTheNeedleIsOnAndItsTextPulses) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.02));
    ScaleParts parts("[2, 3, 5]", 3, 3);
    world.Step();
    // The needle passes 1/3 after about 0.47 s and 2/3 after about 0.73 s, so the 0.1 s step below
    // still ends inside slice 1.
    world.StepUntil([&] { return parts.scale->CurrentMultiplierIndex() == 1; }, 100);
    EXPECT_FALSE(parts.glows[0]->IsEnabled());
    EXPECT_TRUE(parts.glows[1]->IsEnabled());
    world.StepSeconds(0.1);
    EXPECT_GT(parts.texts[1]->GetTransform()->GetLocalScale().x, 1.05f);
    world.StepUntil([&] { return parts.scale->CurrentMultiplierIndex() == 2; }, 100);
    EXPECT_FALSE(parts.glows[1]->IsEnabled());
    EXPECT_TRUE(parts.glows[2]->IsEnabled());
    // Slice 2 lasts until about 1.67 s, so the needle does not come back to text 1 during this
    // wait and its scale has time to settle at 1.
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(parts.texts[1]->GetTransform()->GetLocalScale().x, 1.0f);
}

TEST(RewardScaleTest, MoreTextsAndGlowsThanMultipliersAreLeftOutAndLoggedOnce) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.02));
    ScaleParts parts("[2, 3]", 3, 3);
    // The text is given a value of its own so that the check below can tell an untouched text from
    // a written one.
    parts.texts[2]->SetText("spare");
    world.StepSeconds(2.5);  // a full sweep and back
    EXPECT_EQ(parts.texts[2]->GetText(), "spare");
    EXPECT_FALSE(parts.glows[2]->IsEnabled());
    // The scale and the view each have their own message, so each is counted separately, and a
    // full sweep must not repeat either.
    EXPECT_EQ(world.LogCount(RewardScale::TOO_FEW_MULTIPLIERS), 1);
    EXPECT_EQ(world.LogCount(MultipliersView::TOO_FEW_MULTIPLIERS), 1);
}

// A level of three checkpoints with the race, the game canvas and the win canvas (inactive) as a level scene has
// them, 7 picked-up coins of one each, and a multiplier scale of x2, x3, x5, x3, x2.
class WinScreenTest : public ::testing::Test {
protected:
    // Builds the scene in the order its references need. The numeric ids belong to a single fill
    // call: 1 is the stopwatch in one call and the checkpoints manager in the next.
    WinScreenTest() {
        rig.StartLevel(GameModeType::ClassicObby, 3);
        engine::GameObject* race = engine::GameObject::Create("Race");
        stopwatch = race->AddComponent<StopWatch>();
        TestComponents::Add<RaceController>(*race, R"({"_stopwatch": 1, "_checkpointsManager": 2})",
                                            {{1, stopwatch}, {2, rig.checkpointsManager}});
        coins = MakeCoins(7);
        gameCanvas = engine::GameObject::Create("Game Canvas");
        winCanvas = engine::RectTransform::CreateObject("Win Canvas", nullptr)->GetGameObject();
        // Switched off before the screen's components are added, so their first frame waits until
        // the opener turns the canvas on.
        winCanvas->SetActive(false);
        TestComponents::Add<WinScreenOpener>(*race,
                                             R"({"_checkpointsManager": 1, "_winScreenCanvas": 2, "_gameCanvas": 3})",
                                             {{1, rig.checkpointsManager}, {2, winCanvas}, {3, gameCanvas}});

        engine::Transform* win = winCanvas->GetTransform();
        worldText = MakeText("World", win);
        timeText = MakeText("Time", win);
        coinsText = MakeText("Coins", win);
        multiplierText = MakeText("Multiplier", win);
        buttonCoins = MakeText("Button Coins", win);
        // A marker that shows whether the results have written to these texts yet.
        for (engine::Text* t : {worldText, timeText, coinsText})
            t->SetText("unset");
        auto* timeView =
            TestComponents::Add<StopwatchView>(*timeText->GetGameObject(), R"({"_text": 1})", {{1, timeText}});
        // Only the scale pointer is kept from the temporary; the objects it built stay under the
        // win canvas. No texts or glows are asked for, so neither list is longer than the
        // multipliers.
        scale = ScaleParts("[2, 3, 5, 3, 2]", 0, 0, win).scale;
        engine::GameObject* resultsObject = engine::RectTransform::CreateObject("Results", win)->GetGameObject();
        engine::GameObject* buttonObject = engine::RectTransform::CreateObject("Multiply", win)->GetGameObject();
        // The results and the multiply button refer to each other, so both must exist before
        // either is filled.
        results = resultsObject->AddComponent<WinScreenResults>();
        multiply = buttonObject->AddComponent<MultiplyCoinsButton>();
        // The click is wired by method name, as a scene would do it, so pressing the button also
        // tests that StopNeedle is registered.
        button = TestComponents::Add<engine::Button>(
            *buttonObject, R"({"onClick": [{"target": 1, "method": "StopNeedle"}]})", {{1, multiply}});
        // Shares the object and the button with the multiply component, so one press reaches both
        // the needle stop and the ad request.
        adButton = TestComponents::Add<RewardedAdButton>(
            *buttonObject, R"({"_adPlacementId": "multiply_coins", "_button": 1})", {{1, button}});
        loading = engine::GameObject::Create("Loading");
        loading->SetActive(false);
        TestComponents::Fill(
            *results,
            R"({"_stopwatchView": 1, "_coinsView": 2, "_worldView": 3, "_multiplier": 4, "_stopWatch": 5,
                                 "_checkpointsManager": 6, "_coinManager": 7, "_multiplyCoinsButton": 8})",
            {{1, timeView},
             {2, coinsText},
             {3, worldText},
             {4, multiplierText},
             {5, stopwatch},
             {6, rig.checkpointsManager},
             {7, coins},
             {8, multiply}});
        completed = engine::GameObject::Create("Completed");
        completed->SetActive(false);
        // Completion switches this object on, so the tests read its active state to learn whether
        // the event was raised.
        TestComponents::Fill(*results,
                             R"({"onMultiplyAnimationCompleted": [{"target": 1, "method": "SetActive", "arg": true}]})",
                             {{1, completed}});
        TestComponents::Fill(*multiply,
                             R"({"_rewardScale": 1, "_winScreenResults": 2, "_coins": 3, "_button": 4, "_loading": 5})",
                             {{1, scale}, {2, results}, {3, buttonCoins}, {4, adButton}, {5, loading}});
        // Runs the first frame of the active objects, among them the opener, which subscribes to
        // the last checkpoint here. The win canvas is still off.
        rig.world.Step();
    }

    // Makes each coin with its own model and spawner, then gives the manager the list of spawners.
    // The count varies, so the ids are generated: three coins give "1,2,3".
    CoinManager* MakeCoins(int count) {
        engine::GameObject* object = engine::GameObject::Create("Coins");
        std::string ids;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* coinObject = engine::GameObject::Create("Coin");
            engine::GameObject* model = engine::GameObject::Create("Model");
            model->GetTransform()->SetParent(coinObject->GetTransform(), false);
            auto* coin = TestComponents::Add<Coin>(*coinObject, R"({"_model": 1})", {{1, model}});
            auto* spawner = TestComponents::Add<CoinSpawner>(*engine::GameObject::Create("Spawner"), R"({"_coin": 1})",
                                                             {{1, coin}});
            coinList.push_back(coin);
            spawners.push_back(spawner);
        }
        auto* manager = object->AddComponent<CoinManager>();
        // Filled by hand because both the id list and the objects behind it are built in a loop.
        engine::LoadContext context("coins");
        for (int i = 0; i < count; ++i) {
            context.AddLocal(engine::Json(i + 1), spawners[size_t(i)]);
            ids += (i ? "," : "") + std::to_string(i + 1);
        }
        const engine::SerializedType* type = engine::ComponentRegistry::Find<CoinManager>();
        context.ReadFields(*type, type->Cast(*manager), engine::ParseJson(R"({"_coinSpawners": [)" + ids + "]}"));
        return manager;
    }
    // Takes each coin by direct calls, with no player contact, so the number collected is exactly
    // the number made.
    void CollectAll() {
        for (Coin* coin : coinList) {
            coin->Get();
            coin->Model()->SetActive(false);
        }
    }
    // Banked money is compared with a value read earlier in the same test, so the tests do not
    // depend on the starting balance.
    int Money() { return ServiceLocator::GetService<IMoneyBank>().GetMoney(); }
    // Plays the run up to the last checkpoint. The coins are taken before checkpoint 3 so that
    // they count in the results, and no frame is stepped after it, which lets a test look at the
    // state before the win canvas's first frame.
    void Finish() {
        rig.Reach(1);
        rig.world.StepSeconds(1.5);
        rig.Reach(2);
        CollectAll();
        rig.Reach(3);
    }

    // The rig holds the world and the service fakes used throughout; the pointers below do not own
    // what they point to.
    game::testing::RaceRig rig;
    StopWatch* stopwatch = nullptr;
    CoinManager* coins = nullptr;
    std::vector<Coin*> coinList;
    std::vector<CoinSpawner*> spawners;
    engine::GameObject *gameCanvas = nullptr, *winCanvas = nullptr, *loading = nullptr, *completed = nullptr;
    engine::Text *worldText = nullptr, *timeText = nullptr, *coinsText = nullptr, *multiplierText = nullptr,
                 *buttonCoins = nullptr;
    RewardScale* scale = nullptr;
    WinScreenResults* results = nullptr;
    MultiplyCoinsButton* multiply = nullptr;
    engine::Button* button = nullptr;
    RewardedAdButton* adButton = nullptr;
};

TEST_F(WinScreenTest, TheLastCheckpointStopsTheRunSavesTheBestTurnsInputOffAndSwapsTheCanvases) {
    Finish();
    EXPECT_FALSE(stopwatch->IsCounting());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("best-time-world-1", 0), stopwatch->TimeInMilliseconds());
    EXPECT_FALSE(rig.input->active);
    EXPECT_TRUE(winCanvas->IsActiveSelf());
    EXPECT_FALSE(gameCanvas->IsActiveSelf());
    // The results wait for the win canvas's first frame.
    EXPECT_EQ(worldText->GetText(), "unset");
    EXPECT_EQ(results->EarnedCoins(), 0);

    rig.world.Step();
    EXPECT_EQ(worldText->GetText(), engine::Localization::Get("World/World") + " 1");
    EXPECT_EQ(timeText->GetText(), RunTimeText(stopwatch->TimeInSeconds()));
    EXPECT_EQ(results->EarnedCoins(), 22);  // 3 checkpoints × 5 + 7 coins
    EXPECT_EQ(coinsText->GetText(), "22<sprite name=coin>");
    // The button previews the multiplied total, 22 × 2 = 44, not the extra coins.
    EXPECT_EQ(buttonCoins->GetText(), "44<sprite name=coin>");  // the needle starts on x2
}

TEST_F(WinScreenTest, OneAdOnX2BanksTheEarnedCoinsOnceMoreAndTheCounterRunsTo44) {
    const int before = Money();
    Finish();
    EXPECT_EQ(Money(), before + 7);  // the picked-up coins, banked as they came
    rig.world.Step();
    // The amounts below are worked out for x2, so the test stops here if the needle has already
    // left the first slice.
    ASSERT_EQ(scale->CurrentMultiplier(), 2);

    button->Press();
    ASSERT_EQ(rig.rewardedAds->placements, std::vector<std::string>{"multiply_coins"});
    EXPECT_TRUE(loading->IsActiveSelf());
    // A needle left running would be near 0.37 after half a second, which is slice 1 of five, or
    // x3.
    rig.world.StepSeconds(0.5);
    EXPECT_EQ(scale->CurrentMultiplier(), 2);  // the press stopped the needle
    rig.rewardedAds->Watch();
    // The payout is the earned coins times the multiplier less one, 22 × (2 - 1), on top of the 7
    // banked during the run.
    EXPECT_EQ(Money(), before + 7 + 22);
    EXPECT_FALSE(loading->IsActiveSelf());

    EXPECT_EQ(multiplierText->GetText(), "x2");
    rig.world.StepSeconds(0.5);
    // Parsing stops at the sprite tag, which leaves just the number.
    const int halfway = std::stoi(coinsText->GetText());
    EXPECT_GT(halfway, 22);
    EXPECT_LT(halfway, 44);
    // This makes 1.1 s since the payout: the one-second count has ended, but the completion event
    // is not due until 0.7 + 1.5 = 2.2 s.
    rig.world.StepSeconds(0.6);
    EXPECT_EQ(coinsText->GetText(), "44<sprite name=coin>");
    EXPECT_FALSE(completed->IsActiveSelf());
    rig.world.StepSeconds(1.7);  // settled at 0.7 s, then 1.5 s of real time
    EXPECT_TRUE(completed->IsActiveSelf());

    // One multiply per run: the button takes no more presses.
    button->Press();
    // Watching again after the extra press must pay nothing, since no second placement was
    // requested.
    rig.rewardedAds->Watch();
    EXPECT_EQ(rig.rewardedAds->placements.size(), 1u);
    EXPECT_EQ(Money(), before + 7 + 22);
}

TEST_F(WinScreenTest, WithNoAdReadyNothingIsBanked) {
    Finish();
    rig.world.Step();
    // Read after Finish, so the picked-up coins are already included and any difference would come
    // from the multiply.
    const int before = Money();
    rig.rewardedAds->ready = false;
    int failed = 0;
    adButton->onRewardedShowFailed.AddListener([&] { ++failed; });
    button->Press();
    // Asks for the multiply directly as well, so both ways in are tried without an ad; the failure
    // event is expected once over the two calls.
    multiply->Multiply();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(rig.rewardedAds->placements.empty());
    EXPECT_FALSE(loading->IsActiveSelf());
    EXPECT_EQ(Money(), before);
}

TEST_F(WinScreenTest, MultiplyAsksUnderItsPlacementAndBanksEvenWhenTheScreenIsGoneBeforeThePayout) {
    Finish();
    rig.world.Step();
    // Slice 2 of five covers needle values from 0.4 to 0.6.
    rig.world.StepUntil([&] { return scale->CurrentMultiplierIndex() == 2; }, 200);  // x5
    const int before = Money();
    multiply->Multiply();
    ASSERT_EQ(rig.rewardedAds->placements, std::vector<std::string>{"multiply_coins"});
    // Takes the results, the scale and the multiply button away while the ad is still pending, so
    // the payout cannot depend on any of them being alive.
    engine::Object::DestroyImmediate(winCanvas);
    rig.rewardedAds->Watch();
    // At x5 the extra is 22 × (5 - 1) = 88.
    EXPECT_EQ(Money(), before + 4 * 22);
}

TEST(RewardedAdButtonTest, APressAsksUnderTheOverrideOrItsOwnPlacementAndRaisesItsEvents) {
    game::testing::RaceRig rig;
    engine::GameObject* object = engine::RectTransform::CreateObject("Ad Button", nullptr)->GetGameObject();
    auto* button = object->AddComponent<engine::Button>();
    auto* ad =
        TestComponents::Add<RewardedAdButton>(*object, R"({"_adPlacementId": "own", "_button": 1})", {{1, button}});
    // All four events go into one list, so the check covers their order as well as their number.
    std::vector<std::string> events;
    ad->onShowAdCalled.AddListener([&] { events.push_back("called"); });
    ad->onRewardGranted.AddListener([&] { events.push_back("granted"); });
    ad->onAdClosed.AddListener([&] { events.push_back("closed"); });
    ad->onRewardedShowFailed.AddListener([&] { events.push_back("failed"); });
    rig.world.Step();

    button->Press();
    rig.rewardedAds->Watch();
    // The override is set between presses, so the same button asks under a different placement the
    // second time.
    ad->OverridePlacement("button_skip_stage_2");
    button->Press();
    rig.rewardedAds->Watch();
    ad->OverridePlacement("");
    rig.rewardedAds->ready = false;
    button->Press();

    // Three presses leave two placements, because the one made with no ad ready never reaches the
    // ad service's list.
    EXPECT_EQ(rig.rewardedAds->placements, (std::vector<std::string>{"own", "button_skip_stage_2"}));
    // Each watched ad gives called, granted and closed in that order; the press without an ad
    // gives failed alone, with no called before it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"called", "granted", "closed", "called", "granted", "closed", "failed"}));
    EXPECT_EQ(ad->Placement(), "own");
}

}  // namespace
