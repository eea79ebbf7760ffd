// The timed bonuses on a stepped clock: granting and extending, the run-out on the unscaled clock whether a bonus
// is on or off, the order of what happens at the run-out, the rocket's eased modifiers and the bike props of a
// player that appears while a bonus is on.
#include "player/bonuses/BonusService.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "player/bonuses/RocketBonus.h"
#include "player/bonuses/RocketBonusConfig.h"
#include "player/bonuses/SpingBonusConfig.h"
#include "player/testing/BonusRig.h"

using namespace game;
using game::testing::BonusPlayer;
using game::testing::BonusRig;

namespace {

// Adding 0.5 rounds to the nearest frame; a plain cast would lose a whole frame whenever the
// division lands just under an integer.
constexpr int FramesOf(double seconds) {
    return static_cast<int>(seconds / BonusRig::kFrame + 0.5);
}

// Reads the asset the service itself loads, so a retuned multiplier moves the expected values
// along with it.
const RocketBonusConfig& ShippedRocket() {
    return *engine::Resources::Load<RocketBonusConfig>(BonusService::ROCKET_CONFIG_PATH);
}

TEST(BonusServiceTest, AGrantToABonusNotOwnedSwitchesItOnCountsAndSavesButAnExtensionOnlyAddsTime) {
    BonusRig rig;
    rig.StartSaving();
    int countChanges = 0, saves = 0;
    rig.service->onAvalableBonusesCountChanged.Add([&] { ++countChanges; });
    Bonus& spring = rig.Get(BonusTag::Spring);
    // Counts the event that triggers a save, not the writes themselves; the stored text is checked
    // separately below.
    spring.onActiveTimeChanged.Add([&] { ++saves; });

    rig.service->AddBonus(BonusTag::Spring, 300);
    EXPECT_TRUE(spring.HasBonus());
    EXPECT_TRUE(spring.Active());
    EXPECT_EQ(countChanges, 1);
    EXPECT_EQ(saves, 1);
    // Key 0 is the spring's tag number, and the record holds the reception time and the full
    // total, not the seconds left.
    EXPECT_NE(rig.Saved().find(R"("Key":0,"Value":{"reciveTime":")" + spring.ReciveTime().ToString() +
                               R"(","activeTimeInSeconds":300})"),
              std::string::npos)
        << rig.Saved();
    const engine::DateTime received = spring.ReciveTime();
    // Exact equality needs the server time and the local clock to agree, and to stand still
    // between the grant and this line.
    EXPECT_EQ(received, engine::DateTime::Now());
    const float sprung =
        engine::Resources::Load<SpingBonusConfig>(BonusService::SPRING_CONFIG_PATH)->jumpHeightMultiplier;
    // The unmodified jump height in the rig is 2, the value the later tests expect once the spring
    // is off.
    EXPECT_FLOAT_EQ(rig.stats.jumpHeight.Value(), 2 * sprung);

    rig.world.StepSeconds(10);
    rig.service->AddBonus(BonusTag::Spring, 300);
    EXPECT_EQ(spring.ActiveTimeInSeconds(), 600);
    EXPECT_EQ(spring.ReciveTime(), received) << "an extension keeps the reception time";
    // 600 owned less the 10 stepped; the tolerance leaves room for whole frames not adding up to
    // exactly 10 s.
    EXPECT_NEAR(spring.LeftTimeInSeconds(), 590, 0.2f) << "and the time already run out";
    EXPECT_EQ(countChanges, 1) << "no second count event";
    EXPECT_EQ(saves, 2);
}

TEST(BonusServiceTest, ABonusSwitchedOffRunsOutOnTheSameFrameAsOneLeftOnAndPausesDoNotStopEither) {
    BonusRig rig;
    rig.service->AddBonus(BonusTag::Spring, 20);
    rig.service->AddBonus(BonusTag::Rocket, 20);
    rig.service->SetActiveBonus(BonusTag::Spring, false);
    ASSERT_FALSE(rig.Get(BonusTag::Spring).Active());
    // With the scale at 0 a timer on scaled time would never advance, and both run-out frames
    // would stay at -1.
    engine::Time::SetTimeScale(0);

    int springOut = -1, rocketOut = -1, frame = 0;
    rig.Get(BonusTag::Spring).onTimeIsUp.Add([&] { springOut = frame; });
    rig.Get(BonusTag::Rocket).onTimeIsUp.Add([&] { rocketOut = frame; });
    // The handlers capture the loop counter by reference and so record the frame they fire on.
    // Going one second past the 20 granted lets a late run-out show up as a wrong frame number
    // instead of as no run-out.
    for (frame = 1; frame <= FramesOf(21); ++frame)
        rig.world.Step(1);
    // The scale is global state, so it goes back to 1 before the checks.
    engine::Time::SetTimeScale(1);

    EXPECT_EQ(springOut, FramesOf(20));
    EXPECT_EQ(rocketOut, springOut);
    EXPECT_TRUE(rig.service->GetAvailableBonuses().empty());
}

TEST(BonusServiceTest, AtTheRunOutTheEffectGoesFirstThenTimeIsUpThenTheSaveThenALastLeftTimeUpdate) {
    BonusRig rig;
    rig.StartSaving();
    const BonusPlayer player = rig.MakePlayer();
    rig.world.Step(1);
    rig.service->AddBonus(BonusTag::Spring, 5);
    rig.service->AddBonus(BonusTag::Rocket, 5);
    // One second is longer than the rocket's half-second ease, so its modifier has reached the
    // full multiplier when it is checked below.
    rig.world.StepSeconds(1);
    ASSERT_TRUE(player.coil->IsActiveSelf());
    ASSERT_TRUE(player.rocket->IsActiveSelf());
    ASSERT_FLOAT_EQ(rig.stats.maxSpeed.GetModifier("rocket"), ShippedRocket().maxSpeedMultiplier);

    const std::string minimum = R"({"reciveTime":"01/01/0001 00:00:00","activeTimeInSeconds":0})";
    std::vector<std::string> seen;
    Bonus& spring = rig.Get(BonusTag::Spring);
    Bonus& rocket = rig.Get(BonusTag::Rocket);
    // These handlers record the order and also check the state at that very moment. By now
    // SetActive(false) has run, while the save hangs on onActiveTimeChanged, which comes next.
    spring.onTimeIsUp.Add([&] {
        seen.push_back("spring up");
        EXPECT_FALSE(player.coil->IsActiveSelf());
        EXPECT_FLOAT_EQ(rig.stats.jumpHeight.Value(), 2) << "the spring goes at once";
        EXPECT_EQ(rig.Saved().find(R"("Key":0,"Value":)" + minimum), std::string::npos) << "not saved yet";
    });
    // Added after StartSaving, so the saving handler is expected to have run already and the
    // stored text to hold the cleared record.
    spring.onActiveTimeChanged.Add([&] {
        seen.push_back("spring saved");
        EXPECT_NE(rig.Saved().find(R"("Key":0,"Value":)" + minimum), std::string::npos) << rig.Saved();
    });
    spring.onLeftTimeUpdated.Add([&] {
        // This event comes every frame while the bonus is owned; the condition keeps only the one
        // from the run-out frame.
        if (!spring.HasBonus()) seen.push_back("spring left time");
    });
    rocket.onTimeIsUp.Add([&] {
        seen.push_back("rocket up");
        EXPECT_FALSE(player.rocket->IsActiveSelf());
        EXPECT_GT(rig.stats.maxSpeed.GetModifier("rocket"), 1) << "the rocket eases out";
    });

    // One of the five seconds has passed, so about four are needed and the limit leaves a margin.
    // Both bonuses end on the same frame, and the spring's events all precede the rocket's because
    // the service ticks in tag order.
    ASSERT_TRUE(rig.world.StepUntil([&] { return !rocket.HasBonus(); }, FramesOf(5)));
    EXPECT_EQ(seen, (std::vector<std::string>{"spring up", "spring saved", "spring left time", "rocket up"}));
    rig.world.StepSeconds(RocketBonus::TWEEN_DURATION);
    EXPECT_FLOAT_EQ(rig.stats.maxSpeed.Value(), 10);
    EXPECT_FLOAT_EQ(rig.stats.acceleration.Value(), 10);
}

TEST(BonusServiceTest, ARocketSwitchedOffMidwayEasesBackFromWhereItIsOverAFreshHalfSecond) {
    BonusRig rig;
    const float target = ShippedRocket().maxSpeedMultiplier;
    rig.service->AddBonus(BonusTag::Rocket, 60);
    // A quarter second is half of the ease, so the modifier lies strictly between 1 and the
    // target.
    rig.world.Step(FramesOf(0.25));
    const float midway = rig.stats.maxSpeed.GetModifier("rocket");
    ASSERT_GT(midway, 1);
    ASSERT_LT(midway, target);

    rig.service->SetActiveBonus(BonusTag::Rocket, false);
    rig.world.Step(1);
    const float first = rig.stats.maxSpeed.GetModifier("rocket");
    EXPECT_LT(first, midway) << "it turns back at once";
    EXPECT_GT(first, 1);
    // With the single step above, this comes to one frame short of half a second. A return that
    // only retraced the quarter second already run would be finished by now; the next step must
    // complete it.
    rig.world.Step(FramesOf(0.5) - 2);
    EXPECT_GT(rig.stats.maxSpeed.GetModifier("rocket"), 1) << "the way back takes the full half second";
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.stats.maxSpeed.GetModifier("rocket"), 1);
    EXPECT_FLOAT_EQ(rig.stats.acceleration.GetModifier("rocket"), 1);
}

TEST(BonusServiceTest, APlayerWithoutPropsGetsTheStatsAndTheNextPlayerShowsThePropsOnItsFirstFrame) {
    BonusRig rig;
    rig.service->AddBonus(BonusTag::Spring, 60);
    rig.service->AddBonus(BonusTag::Rocket, 60);
    // Leaves the rocket owned but off, to show that a new player gets the props of bonuses that
    // are switched on, not of all that are owned.
    rig.service->SetActiveBonus(BonusTag::Rocket, false);
    rig.world.Step(1);
    EXPECT_GT(rig.stats.jumpHeight.Value(), 2) << "no holder yet: the stats change all the same";

    const BonusPlayer player = rig.MakePlayer();
    // The spring has been on since before this player existed, yet the result still counts until
    // its effect is shown in the scene.
    EXPECT_FALSE(rig.validity->ResultIsInvalid());
    rig.world.Step(1);
    EXPECT_TRUE(player.coil->IsActiveSelf());
    EXPECT_FALSE(player.rocket->IsActiveSelf()) << "the rocket is off";
    EXPECT_TRUE(rig.validity->ResultIsInvalid()) << "a bonus shown does not count for the leaderboard";

    rig.service->SetActiveBonus(BonusTag::Spring, false);
    EXPECT_FALSE(player.coil->IsActiveSelf());
    EXPECT_FLOAT_EQ(rig.stats.jumpHeight.Value(), 2);
}

TEST(BonusServiceTest, ListsFollowTheTagOrderAndAnIndexCountsOnlyOwnedBonuses) {
    BonusRig rig;
    // Granted in reverse, so lists kept in grant order would fail the checks below.
    rig.service->AddBonus(BonusTag::Rocket, 30);
    rig.service->AddBonus(BonusTag::Spring, 30);
    Bonus* spring = &rig.Get(BonusTag::Spring);
    Bonus* ghost = &rig.Get(BonusTag::Ghost);
    Bonus* rocket = &rig.Get(BonusTag::Rocket);
    EXPECT_EQ(rig.service->GetAvailableBonuses(), (std::vector<Bonus*>{spring, rocket}));
    EXPECT_EQ(rig.service->GetUnavailableBonuses(), (std::vector<Bonus*>{ghost}));
    EXPECT_EQ(rig.service->GetAllBonuses(), (std::array<Bonus*, 3>{spring, ghost, rocket}));
    EXPECT_EQ(rig.service->GetAvailableBonusIndex(spring), 0);
    EXPECT_EQ(rig.service->GetAvailableBonusIndex(rocket), 1);
    EXPECT_EQ(rig.service->GetAvailableBonusIndex(ghost), BonusService::NOT_AVAILABLE_INDEX);
    // The lookup goes by map key and Tag() by configuration, so this also proves that each loaded
    // asset carries the right tag.
    for (Bonus* bonus : {spring, ghost, rocket})
        EXPECT_EQ(rig.service->GetBonus(bonus->Tag()), bonus);
}

}  // namespace
