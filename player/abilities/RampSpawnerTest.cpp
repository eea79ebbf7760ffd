/*
 * Tests charges, placement, the ramp's timeline and the button through RampRig, a scene with a
 * spawner and a pool, to which a test adds a player or a button as it needs them. The rig's scene
 * values are 3 charges, a reload of 5 s and a lifetime of 6 s, and the expected numbers follow
 * from these. The spawner takes its values on the first frame, so loading remote values before or
 * after the first Step chooses between the two ways they can arrive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "framework/audio/AudioManager.h"
#include "player/abilities/Ramp.h"
#include "player/testing/RampRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RampRig;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// The first standing ramp of the pool, or null.
Ramp* StandingRamp(const RampRig& rig) {
    // The pool keeps its ramps as elements while they are inactive too, so being active in the
    // hierarchy is what tells a standing ramp from a free one.
    for (const engine::Ref<Ramp>& ramp : rig.pool->Pool()->GetElements())
        if (ramp && ramp->GetGameObject()->IsActiveInHierarchy()) return ramp.Get();
    return nullptr;
}

struct ConfigCase {
    const char* name;
    int spawnsBefore;                // charges spent before the remote values arrive
    int remoteMax;                   // 0: the key is absent
    int current, max;                // right after the remote values
    int settledCurrent, settledMax;  // once every reload has had its time
};

// Follows the charges from the moment the remote maximum arrives until the reloads are over. In
// the second case one spawn leaves 2 of 3; the new maximum of 5 does not fill them up, and three
// reloads do. In the fourth the stock of 2 already meets the new maximum of 2, so the reload is
// dropped.
TEST(RampSpawnerTest, RemoteMaximumAdjustsTheCharges) {
    const ConfigCase cases[] = {
        {"raised before any spawn fills up", 0, 5, 5, 5, 5, 5},
        {"raised after a spawn keeps the spent charge", 1, 5, 2, 5, 5, 5},
        {"lowered while full cuts down", 0, 2, 2, 2, 2, 2},
        {"lowered during a reload never goes above it", 1, 2, 2, 2, 2, 2},
        {"absent keeps the scene's", 1, 0, 2, 3, 3, 3},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        RampRig rig;
        rig.MakePlayer();
        rig.Step();
        ASSERT_EQ(rig.spawner->Current(), 3);
        for (int i = 0; i < c.spawnsBefore; ++i)
            rig.spawner->Spawn();
        // Shorter than the 5 s reload, so after a spawn the remote values arrive while it is still
        // running.
        rig.StepSeconds(1);
        rig.LoadRemote(c.remoteMax > 0 ? std::map<std::string, int>{{"max_ramps", c.remoteMax}}
                                       : std::map<std::string, int>{});
        EXPECT_EQ(rig.spawner->Current(), c.current);
        EXPECT_EQ(rig.spawner->Max(), c.max);
        // The longest case needs three reloads, 15 s in all, of which one second has already
        // passed.
        rig.StepSeconds(20);
        EXPECT_EQ(rig.spawner->Current(), c.settledCurrent);
        EXPECT_EQ(rig.spawner->Max(), c.settledMax);
        EXPECT_EQ(rig.spawner->ReloadTimeLeft(), 0);
    }
}

TEST(RampSpawnerTest, RemoteValuesAlreadyLoadedApplyOnTheFirstFrame) {
    RampRig rig;
    // Loaded before the first frame, so the spawner's Start applies the values itself instead of
    // waiting for the event.
    rig.LoadRemote({{"max_ramps", 5}, {"ramp_reload_time", 6}, {"ramp_lifetime", 8}});
    rig.Step();
    EXPECT_EQ(rig.spawner->Current(), 5);
    EXPECT_EQ(rig.spawner->Max(), 5);
    EXPECT_EQ(rig.spawner->ReloadTime(), 6);
    EXPECT_EQ(rig.spawner->RampLifetime(), 8);
}

TEST(RampSpawnerTest, RemoteTimesAtOrBelowZeroKeepTheScenes) {
    RampRig rig;
    rig.Step();
    // Loaded after the first frame, so these values come through the Loaded event; being 0 or
    // below, they leave the scene's 3, 5 and 6 in place.
    rig.LoadRemote({{"max_ramps", -1}, {"ramp_reload_time", 0}, {"ramp_lifetime", -4}});
    EXPECT_EQ(rig.spawner->Max(), 3);
    EXPECT_EQ(rig.spawner->ReloadTime(), 5);
    EXPECT_EQ(rig.spawner->RampLifetime(), 6);
}

TEST(RampSpawnerTest, ChargesComeBackOneAtATimeOnePerReloadTime) {
    RampRig rig;
    rig.MakePlayer();
    rig.Step();
    rig.spawner->Spawn();
    rig.Step();
    // Spent one frame into the first reload. It must not restart that countdown: the first charge
    // is due 5 s after the first spawn and the second 5 s after that.
    rig.spawner->Spawn();
    EXPECT_EQ(rig.spawner->Current(), 1);
    rig.StepSeconds(4.9f);
    EXPECT_EQ(rig.spawner->Current(), 1);
    rig.StepSeconds(0.2f);  // 5.1 s after the first spawn
    EXPECT_EQ(rig.spawner->Current(), 2);
    // The first charge came back about 0.1 s ago, so a reload that followed without a gap has some
    // 4.9 s left.
    EXPECT_GT(rig.spawner->ReloadTimeLeft(), 4.5f) << "the next reload starts at once";
    rig.StepSeconds(4.8f);
    EXPECT_EQ(rig.spawner->Current(), 2);
    rig.StepSeconds(0.2f);  // 10.1 s
    EXPECT_EQ(rig.spawner->Current(), 3);
    // Longer than another reload would take, to show that the stock stops at the maximum.
    rig.StepSeconds(6);
    EXPECT_EQ(rig.spawner->Current(), 3);
    EXPECT_EQ(rig.spawner->ReloadTimeLeft(), 0);
}

TEST(RampSpawnerTest, SpawnWithoutAChargeOrAPlayerDoesNothing) {
    RampRig rig;
    rig.MakeButton();
    rig.Step();
    rig.spawner->Spawn();
    EXPECT_EQ(rig.spawner->Current(), 3) << "no player: no ramp, no charge spent";
    EXPECT_EQ(rig.Standing(), 0);

    // A player registered after the spawner's first frame is the one the ramps are for.
    rig.MakePlayer();
    // One call more than there are charges; the fourth must place nothing.
    for (int i = 0; i < 4; ++i)
        rig.spawner->Spawn();
    EXPECT_EQ(rig.spawner->Current(), 0);
    EXPECT_EQ(rig.Standing(), 3);
    EXPECT_FALSE(rig.button->GetInteractable());
    // Even a press on the disabled button must not add a fourth ramp.
    rig.button->Press();
    EXPECT_EQ(rig.Standing(), 3);
}

TEST(RampSpawnerTest, ThePoolGrowsWhenEveryRampStands) {
    RampRig rig;
    rig.LoadRemote({{"max_ramps", 5}});
    rig.MakePlayer();
    rig.Step();
    // The spawns share one frame, so no ramp can end in between and be reused. The pool must hold
    // one ramp for each, and 5 in total means no spares were made.
    for (int i = 0; i < 5; ++i)
        rig.spawner->Spawn();
    EXPECT_EQ(rig.Standing(), 5);
    EXPECT_EQ(rig.pool->Pool()->Count(), 5u);
}

struct PoseCase {
    const char* name;
    Vector3 forward, velocity;
    float percentage;
    Vector3 expected;  // from the bike, distance 3
};

// The third case separates the terms: 3 × (1 + 0.5 × 0.5) = 3.75 along the bike's forward x, one
// unit down, and one unit along the travel, which is -z. At full speed straight on the terms add
// up to 4.5 + 1 = 5.5.
TEST(RampSpawnerTest, RampGoesAheadOfTheBikeAndAlongItsTravel) {
    const PoseCase cases[] = {
        {"at rest", {0, 0, 1}, {0, 0, 0}, 0, {0, -1, 3}},
        {"full speed straight on", {0, 0, 1}, {0, 0, 12}, 1, {0, -1, 5.5f}},
        {"half speed drifting sideways", {1, 0, 0}, {0, 0, -4}, 0.5f, {3.75f, -1, -1}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Away from the origin, so that an offset not added to the bike's position would show.
        const Vector3 bike(10, 0.7f, 20);
        ExpectNear(RampSpawner::RampPosition(bike, c.forward, c.velocity, c.percentage, 3), bike + c.expected);
    }
}

TEST(RampSpawnerTest, RampTakesTheBikesYawTiltedUpWithNoRoll) {
    // At yaw 90 the ramp faces +x, so its forward axis should be about (0.966, 0.259, 0), the
    // cosine and sine of 15 degrees.
    const engine::Quaternion rotation = RampSpawner::RampRotation(90);
    const Vector3 forward = rotation * Vector3::forward();
    EXPECT_NEAR(forward.y, std::sin(15 * 3.14159265f / 180), 1e-4f) << "the forward axis rises 15 degrees";
    EXPECT_NEAR(forward.x, std::cos(15 * 3.14159265f / 180), 1e-4f) << "along the bike's heading";
    EXPECT_NEAR((rotation * Vector3::right()).y, 0, 1e-5f) << "no roll";
}

TEST(RampSpawnerTest, SpawnPlacesARampWhereTheRestingBikeFaces) {
    RampRig rig;
    rig.MakePlayer({4, 0.7f, 2}, 90);
    rig.Step();
    rig.spawner->Spawn();
    Ramp* ramp = StandingRamp(rig);
    ASSERT_NE(ramp, nullptr);
    // Yaw 90 faces +x and a resting bike adds no travel, so the ramp lies 3 units along x and one
    // down from (4, 0.7, 2).
    ExpectNear(ramp->GetTransform()->GetPosition(), {7, -0.3f, 2});
    EXPECT_NEAR(ramp->GetTransform()->GetEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(ramp->Lifetime(), 6);

    engine::Transform* first = AudioManager::Instance()->GetTransform()->Find("SoundFirst");
    ASSERT_NE(first, nullptr);
    engine::AudioClip* placed = AudioManager::Instance()->GetClips().rampSpawn;
    ASSERT_NE(placed, nullptr);
    // Comparing the whole list also proves that the sound was played exactly once.
    EXPECT_EQ(first->GetGameObject()->GetComponent<engine::AudioSource>()->GetOneShotClips(),
              std::vector<engine::AudioClip*>{placed})
        << "the ramp sound, at pitch 1 on the first channel";
}

TEST(RampTest, GrowsStandsBlinksFourTimesInItsLastTwoSecondsAndGoesBackToThePool) {
    RampRig rig;
    rig.MakePlayer();
    rig.Step();
    rig.spawner->Spawn();
    Ramp* ramp = StandingRamp(rig);
    ASSERT_NE(ramp, nullptr);
    EXPECT_NEAR(ramp->GetTransform()->GetLocalScale().x, 0.4f, 1e-5f);
    auto* renderer = ramp->GetGameObject()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);

    std::vector<float> offAt, onAt;  // seconds since the spawn
    float goneAt = -1;
    bool wasOn = true;
    // The frame limit ends the loop if the ramp never deactivates; `goneAt` then stays at -1 and
    // fails its check below.
    for (int frame = 1; frame <= 320 && goneAt < 0; ++frame) {
        rig.Step();
        const float t = frame * RampRig::kFrame;
        if (frame == 10) {
            EXPECT_NEAR(ramp->GetTransform()->GetLocalScale().x, 1, 1e-5f) << "grown in 0.1 s";
        }
        // Checked before the renderer, so the frame in which the ramp goes away is not searched
        // for another blink.
        if (!ramp->GetGameObject()->IsActiveInHierarchy()) {
            goneAt = t;
            break;
        }
        // Records changes only, and the state before the change picks the list: a renderer that
        // was on has just gone off.
        if (renderer->IsEnabled() != wasOn) (wasOn ? offAt : onAt).push_back(t);
        wasOn = renderer->IsEnabled();
    }
    ASSERT_EQ(offAt.size(), 4u);
    ASSERT_EQ(onAt.size(), 4u);
    // A lifetime of 6 s less the 2 s of blinking puts the first blink at 4 s. The others follow
    // every 0.1 + 0.4 = 0.5 s, so the last starts at 5.5 s, ends at 5.6 s and leaves 0.4 s before
    // the ramp goes at 6 s.
    EXPECT_NEAR(offAt[0], 4, 0.03f) << "still for 4 s";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(onAt[i] - offAt[i], 0.1f, 0.03f);
        EXPECT_NEAR(offAt[i], 4 + 0.5f * float(i), 0.05f);
    }
    EXPECT_NEAR(goneAt, 6, 0.05f);
    EXPECT_TRUE(renderer->IsEnabled()) << "back in the pool visible";
    Ramp* free = nullptr;
    EXPECT_TRUE(rig.pool->Pool()->HasFreeElement(free));
}

TEST(RampButtonTest, ShowsTheChargesInAColourFromWhiteToRed) {
    RampRig rig;
    rig.MakePlayer();
    rig.MakeButton();
    rig.Step();
    EXPECT_EQ(rig.count->GetText(), "3/3");
    EXPECT_EQ(rig.count->GetColor(), engine::Color(1, 1, 1, 1));
    rig.button->Press();
    EXPECT_EQ(rig.count->GetText(), "2/3");
    // Two of three charges leave green and blue at 2/3 while red stays at 1.
    EXPECT_NEAR(rig.count->GetColor().g, 2.0f / 3, 1e-5f);
    EXPECT_NEAR(rig.count->GetColor().b, 2.0f / 3, 1e-5f);
    EXPECT_EQ(rig.count->GetColor().r, 1);
    EXPECT_TRUE(rig.button->GetInteractable());
    rig.button->Press();
    rig.button->Press();
    EXPECT_EQ(rig.count->GetText(), "0/3");
    EXPECT_EQ(rig.count->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(rig.button->GetInteractable());
}

TEST(RampButtonTest, FillFollowsAWholeChainOfReloadsEverySecondFrame) {
    RampRig rig;
    rig.MakePlayer();
    rig.MakeButton();
    rig.Step();
    rig.button->Press();
    rig.button->Press();
    int changes = 0, frames = 0;
    float last = rig.reload->GetFillAmount();
    bool refreshedInSecondReload = false;
    // The loop ends when both spent charges are back; the frame limit stops it if a reload stalls.
    while (rig.spawner->Current() < 3 && frames < 700) {
        rig.Step();
        ++frames;
        const float fill = rig.reload->GetFillAmount();
        if (fill != last) {
            ++changes;
            // Two charges mean the first is already back, so a fill that still changes belongs to
            // the second reload.
            if (rig.spawner->Current() == 2) refreshedInSecondReload = true;
        }
        last = fill;
    }
    // The refresh looks only every second frame, so it may need up to two more to see the finished
    // reload and write the full fill.
    rig.Step(2);
    EXPECT_EQ(rig.spawner->Current(), 3);
    EXPECT_TRUE(refreshedInSecondReload) << "one refresh follows the chain past the first charge";
    // In 500 frames, for example, the fill should change about 250 times; a refresh on every frame
    // would give about 500.
    EXPECT_NEAR(changes, frames / 2, 3) << "every second frame, not every frame";
    EXPECT_EQ(rig.reload->GetFillAmount(), 1) << "full once the stock is";
    EXPECT_EQ(rig.count->GetText(), "3/3");
}

TEST(RampButtonTest, HidesInASceneWithoutASpawner) {
    RampRig rig;
    // Destroyed before the first frame, so the button's view model finds no spawner when it
    // starts.
    engine::Object::DestroyImmediate(rig.spawner->GetGameObject());
    rig.MakeButton();
    rig.Step();
    EXPECT_FALSE(rig.view->GetGameObject()->IsActiveInHierarchy());
}

}  // namespace
}  // namespace game
