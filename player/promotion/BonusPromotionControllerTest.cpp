// The bonus promotion over a scripted ad policy, the real bonus service and a stepped clock: the offer schedule,
// the free first claim and the rewarded ones after it, what stays saved, and claims that come too early or late.
#include "player/promotion/BonusPromotionController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/startup/IGameService.h"
#include "framework/uianim/PulseAnimation.h"
#include "monetization/ads/IAdManager.h"
#include "player/promotion/BonusPromotionView.h"
#include "player/testing/BonusRig.h"

using namespace game;
using game::testing::BonusRig;

namespace {

// Rewarded ads the test loads and pays by hand.
struct ScriptedAds : IAdManager, IGameService {
    // Decides both what RewardedIsReady answers and whether ShowRewarded accepts a request.
    bool ready = false;
    std::vector<std::string> placements;
    // The reward callback of the latest accepted request. It runs only when a test calls it, which
    // lets the test choose how late the ad pays.
    std::function<void()> rewarded;
    void Initialize() override { onInitialized.Invoke(); }
    void ShowInterstitial(const std::string&, std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    // A request without a ready ad leaves no trace, so an entry in `placements` means an accepted
    // one. The last callback is ignored.
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement, std::function<void()>) override {
        if (!ready) return;
        placements.push_back(placement);
        rewarded = std::move(onRewarded);
    }
    void DisableAds() override {}
    bool RewardedIsReady() override { return ready; }
    bool InterstitialIsReady() override { return false; }
    void SetActiveBanner(bool) override {}
    void Load() {
        // Set before the event goes out, so a listener that asks at once is told an ad is ready.
        ready = true;
        onRewardedAdLoaded.Invoke();
    }
};

// The panel's hidden x; shown, it sits at the mirrored +300.
constexpr float kStartX = -300;

class BonusPromotionTest : public ::testing::Test {
protected:
    // The ads are registered before any controller exists, because Start looks its services up
    // once. The locator owns the object and `ads` only borrows it; the cast holds because this is
    // the type just registered.
    BonusPromotionTest() {
        ServiceLocator::Current()->Register<IAdManager>(std::make_unique<ScriptedAds>());
        ads = static_cast<ScriptedAds*>(&ServiceLocator::GetService<IAdManager>());
    }

    // The promotion panel as the run HUD lays it out, and its controller, with `fields` over the usual values.
    void Make(const std::string& fields = R"("_suggestedBonuses": ["Spring", "Ghost", "Rocket"])") {
        rect = engine::RectTransform::CreateObject("Promotion");
        // Must come before the view is added: its Awake records this x as the place to hide at.
        rect->SetAnchoredPosition({kStartX, 0});
        panel = rect->GetGameObject();
        auto child = [&](const char* name) { return engine::RectTransform::CreateObject(name, rect)->GetGameObject(); };
        auto* icon = child("Icon")->AddComponent<engine::Image>();
        time = child("Time")->AddComponent<engine::Text>();
        timer = child("Timer")->AddComponent<engine::Slider>();
        button = child("Button")->AddComponent<engine::Button>();
        adIcon = child("AdIcon")->AddComponent<engine::Image>();
        // Added before the view, whose Awake looks for it on the same object, and then disabled,
        // so that finding it enabled later proves Show ran.
        pulse = TestComponents::Add<PulseAnimation>(*panel, R"({"_duration": 0.3, "_endValue": 1.1})");
        pulse->SetEnabled(false);
        view = TestComponents::Add<BonusPromotionView>(
            *panel, R"({"_rectTransform": 1, "_image": 2, "_time": 3, "_timer": 4, "_button": 5, "_adIcon": 6})",
            {{1, rect}, {2, icon}, {3, time}, {4, timer}, {5, button}, {6, adIcon}});
        // `fields` is spliced in as further JSON members, so it must not be empty.
        // `_firstTimeDelay` is left out and keeps its default of 30 s, which the tests count on.
        controller = TestComponents::Add<BonusPromotionController>(
            *engine::GameObject::Create("Promotion Controller"),
            R"({"_bonusTimeInSeconds": 180, "_offerTime": 20, "_interval": 120, "_view": 1, )" + fields + "}",
            {{1, view}});
        rig.world.Step();  // the first frame looks the services up
    }
    // Removes the controller and the panel but keeps the rig, its save and the ads, so another
    // Make plays the part of the next run.
    void Unmake() {
        engine::Object::DestroyImmediate(controller->GetGameObject());
        engine::Object::DestroyImmediate(panel);
    }

    bool Offered() const { return controller->CurrentBonus() != nullptr; }
    float PanelX() const { return rect->GetAnchoredPosition().x; }
    // Steps until an offer is up and answers the seconds that took (-1 when none came within `limit`).
    double SecondsToOffer(double limit = 400) {
        // Taken from the game clock rather than a count of frames, so the answer compares directly
        // with the configured delays.
        const double from = engine::Time::time();
        // The limit is turned into a number of frames, since StepUntil counts steps.
        if (!rig.world.StepUntil([&] { return Offered(); }, static_cast<int>(limit / BonusRig::kFrame))) return -1;
        return engine::Time::time() - from;
    }
    bool FirstBonusReceived() { return rig.save.GetBool(BonusPromotionController::FIRST_BONUS_RECEIVED_KEY, false); }
    int OwnedSeconds(BonusTag tag) { return rig.Get(tag).ActiveTimeInSeconds(); }

    BonusRig rig;
    ScriptedAds* ads = nullptr;
    engine::GameObject* panel = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Text* time = nullptr;
    engine::Slider* timer = nullptr;
    engine::Button* button = nullptr;
    engine::Image* adIcon = nullptr;
    PulseAnimation* pulse = nullptr;
    BonusPromotionView* view = nullptr;
    BonusPromotionController* controller = nullptr;
};

// Follows one offer through the usual values: 30 s of first delay, 180 s of bonus shown as 3
// minutes, then a claim that must not shift the schedule.
TEST_F(BonusPromotionTest, AnOfferClaimedFiveSecondsInHidesAtOnceAndTheNextComesOneThirtyFiveSecondsLater) {
    ads->ready = true;
    Make();
    EXPECT_NEAR(SecondsToOffer(), 30, BonusRig::kFrame);
    EXPECT_EQ(time->GetText(), "3 " + engine::Localization::Get("Min"));
    EXPECT_TRUE(pulse->IsEnabled());
    // One second outlasts the 0.2 s slide, so the panel has arrived, and 19 of the 20 s are left
    // on the slider.
    rig.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(PanelX(), -kStartX) << "slid in to the mirrored x";
    EXPECT_NEAR(timer->GetValue(), 19.0f / 20, 0.01f);

    // Five of the 20 s have now passed, so the next offer is due after the other 15 s plus the 120
    // s interval.
    rig.world.StepSeconds(4);
    button->Press();
    EXPECT_FALSE(Offered());
    EXPECT_FLOAT_EQ(PanelX(), kStartX);
    EXPECT_FALSE(pulse->IsEnabled());
    EXPECT_NEAR(SecondsToOffer(), 135, BonusRig::kFrame);
}

TEST_F(BonusPromotionTest, TheScheduleWaitsForAReadyAdAndHoldsWhileTheGameIsPaused) {
    Make();
    // Far longer than the 30 s first delay, so only the missing ad can be holding the offer back.
    rig.world.StepSeconds(100);
    EXPECT_FALSE(Offered()) << "no ad ready, not even the free claim is offered";
    ads->Load();
    // Ten of the 30 s pass before the pause and none during it, which leaves the 20 s expected
    // below.
    rig.world.StepSeconds(10);
    engine::Time::SetTimeScale(0);
    // Stepped by frames, because game time stands still at a time scale of 0.
    rig.world.Step(800);
    EXPECT_FALSE(Offered());
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(SecondsToOffer(), 20, BonusRig::kFrame);
    // Unclaimed, it leaves when its window ends and the next comes an interval later.
    rig.world.StepSeconds(20);
    EXPECT_FALSE(Offered());
    // Allows two frames, since the window and the interval may each end up to a frame late.
    EXPECT_NEAR(SecondsToOffer(), 120, 2 * BonusRig::kFrame);
}

TEST_F(BonusPromotionTest, WithEverySuggestedBonusOwnedItRetriesEveryHalfIntervalShowingNothing) {
    ads->ready = true;
    // The spring is not owned but not suggested either; the others run out at 100 s.
    rig.service->AddBonus(BonusTag::Ghost, 100);
    // Both suggested bonuses are owned until 100 s, so the tries at 30 and 90 s have no candidate.
    rig.service->AddBonus(BonusTag::Rocket, 100);
    Make(R"("_suggestedBonuses": ["Ghost", "Rocket"])");
    // Tries at 30 and 90 s find nothing; the one at 150 s finds the run-out bonuses.
    EXPECT_NEAR(SecondsToOffer(), 150, 2 * BonusRig::kFrame);
    // Spring was free all along: without the filter on suggested bonuses it would have been
    // offered at 30 s already.
    EXPECT_NE(controller->CurrentBonus()->Tag(), BonusTag::Spring);
}

TEST_F(BonusPromotionTest, TheFirstClaimIsFreeOnceForGoodAndLaterClaimsAskForTheirBonusesAd) {
    ads->ready = true;
    Make();
    // The flag is not saved yet, so the first claim is free and no ad icon shows.
    EXPECT_FALSE(adIcon->GetGameObject()->IsActiveSelf());
    ASSERT_GT(SecondsToOffer(), 0);
    const BonusTag first = controller->CurrentBonus()->Tag();
    button->Press();
    EXPECT_EQ(OwnedSeconds(first), 180);
    EXPECT_TRUE(FirstBonusReceived());
    EXPECT_TRUE(adIcon->GetGameObject()->IsActiveSelf());
    // The free claim granted its 180 s without asking for an ad.
    EXPECT_TRUE(ads->placements.empty());

    ASSERT_GT(SecondsToOffer(), 0);
    const BonusTag second = controller->CurrentBonus()->Tag();
    EXPECT_NE(second, first) << "only bonuses not owned are offered";
    button->Press();
    // The placement is the prefix followed by the name of the bonus's tag, so each bonus has a
    // placement of its own.
    EXPECT_EQ(ads->placements, std::vector<std::string>{"button_promotion_" + engine::EnumName(second)});
    EXPECT_TRUE(Offered()) << "nothing is granted or hidden before the reward";
    EXPECT_EQ(OwnedSeconds(second), 0);
    // Plays the ad to its end by hand; only now are the seconds granted and the offer taken down.
    ads->rewarded();
    EXPECT_EQ(OwnedSeconds(second), 180);
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(adIcon->GetGameObject()->IsActiveSelf());

    // Next run: the saved flag makes every claim a rewarded one from the start.
    Unmake();
    Make();
    EXPECT_TRUE(adIcon->GetGameObject()->IsActiveSelf());
    ASSERT_GT(SecondsToOffer(), 0);
    const BonusTag third = controller->CurrentBonus()->Tag();
    button->Press();
    // The new controller asks for an ad on its very first claim: the second request overall, as
    // the free claim made none.
    EXPECT_EQ(ads->placements.size(), 2u);
    EXPECT_EQ(ads->placements.back(), "button_promotion_" + engine::EnumName(third));
    EXPECT_EQ(OwnedSeconds(third), 0);
}

TEST_F(BonusPromotionTest, APressWithNoOfferUpDoesNothing) {
    ads->ready = true;
    Make();
    // Only one frame has passed, long before the 30 s delay ends. A free claim that went through
    // here would save the flag and use up the free bonus.
    button->Press();  // free claim pending
    EXPECT_FALSE(FirstBonusReceived());
    // Saved before the second Make, because Start reads the flag once to choose the button's
    // handler.
    rig.save.Set(BonusPromotionController::FIRST_BONUS_RECEIVED_KEY, true);
    Unmake();
    Make();
    button->Press();  // rewarded claims
    EXPECT_TRUE(ads->placements.empty());
    for (BonusTag tag : {BonusTag::Spring, BonusTag::Ghost, BonusTag::Rocket})
        EXPECT_EQ(OwnedSeconds(tag), 0);
    EXPECT_TRUE(rig.world.Errors().empty());
}

// The button is pressed in time but the ad pays late, when the controller has no current bonus to
// read the tag from.
TEST_F(BonusPromotionTest, ARewardArrivingAfterTheWindowEndedGrantsTheBonusThatWasOnOffer) {
    ads->ready = true;
    rig.save.Set(BonusPromotionController::FIRST_BONUS_RECEIVED_KEY, true);
    Make();
    ASSERT_GT(SecondsToOffer(), 0);
    const BonusTag offered = controller->CurrentBonus()->Tag();
    button->Press();
    // 25 s outlasts the 20 s window but falls well short of the next offer, 120 s after it.
    rig.world.StepSeconds(25);
    ASSERT_FALSE(Offered());
    ads->rewarded();
    EXPECT_EQ(OwnedSeconds(offered), 180);
    EXPECT_TRUE(rig.world.Errors().empty());
}

}  // namespace
