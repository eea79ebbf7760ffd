/*
 * Moves runners into a lava volume and checks their life state, the recorded reason and the number
 * of deaths. A fresh rig for each case keeps one runner's death from affecting the next.
 */
#include "modes/levelobjects/DangerZone.h"

#include <gtest/gtest.h>

#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

TEST(DangerZoneTest, KillsLiveRunnersWithTheDangerZoneDeathAndLeavesTheDeadAlone) {
    struct Case {
        const char* name;
        int layer;
        bool deadAlready;
        DeathReason reason;  // after touching the zone
        // Counts every death, including the one the test causes itself, so 1 for the dead player
        // means the zone added none.
        int deaths;
    } cases[] = {
        {"player", RunnerRig::kPlayerLayer, false, DeathReason::DangerZone, 1},
        {"bot", RunnerRig::kBotLayer, false, DeathReason::DangerZone, 1},
        {"dead player", RunnerRig::kPlayerLayer, true, DeathReason::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerRig rig;
        rig.MakeVolume("Lava", Vector3::zero(), Vector3(10, 2, 2))->GetGameObject()->AddComponent<DangerZone>();
        // Starts well outside the lava, so that the trigger is entered at the move below and not
        // on the first step.
        BikeController* runner = rig.MakeRunner("Runner", Vector3(-20, 0, 0), c.layer, true);
        auto* detector = runner->GetComponent<DangerZoneDetector>();
        int deaths = 0;
        detector->onDied.Add([&deaths] { ++deaths; });
        rig.Step();
        // This plain death records no reason, so a reason of DangerZone afterwards would show that
        // the zone had killed the runner again.
        if (c.deadAlready) detector->Die();
        RunnerRig::MoveTo(runner, Vector3(3, 0, 0));  // three colliders in at once
        rig.Step(3);
        EXPECT_FALSE(detector->isAlive());
        EXPECT_EQ(detector->LastDeathReason(), c.reason);
        EXPECT_EQ(deaths, c.deaths);
    }
}

TEST(DangerZoneTest, ContactsWithoutALifeStateAreIgnored) {
    RunnerRig rig;
    rig.MakeVolume("Lava", Vector3::zero(), Vector3(10, 2, 2))->GetGameObject()->AddComponent<DangerZone>();
    // Made without the last argument and placed inside the lava from the start; the zone must let
    // it be.
    BikeController* crate = rig.MakeRunner("Crate", Vector3(3, 0, 0));
    rig.Step(3);
    EXPECT_TRUE(crate->GetGameObject()->IsActiveInHierarchy());
}

}  // namespace
}  // namespace game
