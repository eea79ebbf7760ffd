// The player's current checkpoint: restoring a saved one, skipping ahead, and the respawn pose (a checkpoint's,
// or the initial one while none is current).
#include "player/checkpoints/CheckpointInteractor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/MathTestHelpers.h"
#include "modes/testing/CheckpointRig.h"

using namespace game;
using engine::Quaternion;
using engine::Vector3;
using engine::mathtest::Near;
using engine::mathtest::SameRotation;
using game::testing::CheckpointRig;
using game::testing::Upto;

namespace {

// Numbers 0 and 99 match no checkpoint in a level of 30, so both fall back to the last one; 5 and
// 30 are found as they are.
TEST(CheckpointInteractorTest, SetupRestoresTheCheckpointMarksThoseUpToItAndMovesThere) {
    struct Case {
        int number;
        int current;
    };
    for (const Case& c : {Case{0, 30}, Case{5, 5}, Case{30, 30}, Case{99, 30}}) {
        SCOPED_TRACE(c.number);
        CheckpointRig rig;
        rig.MakeLevel(30);
        rig.MakePlayer(Vector3(3, 1, -2));
        // The first frame runs Start, which records the initial pose before Setup moves the bike.
        rig.world.Step();
        int newCheckpoints = 0, progressEvents = 0;
        rig.interactor->onNewCheckpoint.Add([&](int) { ++newCheckpoints; });
        rig.manager->onUpdateProgress.Add([&] { ++progressEvents; });

        rig.interactor->Setup(c.number);

        EXPECT_EQ(rig.interactor->CurrentCheckpointNumber(), c.current);
        EXPECT_EQ(rig.Reached(), Upto(c.current));
        // Progress is announced once however many checkpoints are marked, and a restore does not
        // count as reaching a new one.
        EXPECT_EQ(progressEvents, 1);
        EXPECT_EQ(newCheckpoints, 0);
        EXPECT_TRUE(Near(rig.body->GetPosition(), Vector3(0, 0, CheckpointRig::kSpacing * c.current), 1e-4f));
        EXPECT_TRUE(SameRotation(rig.body->GetRotation(), Quaternion::Euler(0, 90, 0)));
    }
}

TEST(CheckpointInteractorTest, SetupOnALevelWithoutCheckpointsKeepsTheInitialPose) {
    CheckpointRig rig;
    rig.MakePlayer(Vector3(3, 1, -2));
    rig.world.Step();
    // Moves the bike away from its recorded start, so the check below can tell a return to the
    // initial pose from no move at all.
    rig.body->SetPosition(Vector3(50, 5, 50));
    rig.interactor->Setup(4);
    EXPECT_EQ(rig.interactor->CurrentCheckpoint(), nullptr);
    EXPECT_TRUE(Near(rig.body->GetPosition(), Vector3(3, 1, -2), 1e-4f));
}

// Covers a skip with no current checkpoint, which goes to 1, and one from 3, which goes to 4.
TEST(CheckpointInteractorTest, SkipGoesToTheNextCheckpointWithoutMarkingIt) {
    struct Case {
        int current;  // 0: none
        int expected;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 4}}) {
        SCOPED_TRACE(c.current);
        CheckpointRig rig;
        rig.MakeLevel(8);
        rig.MakePlayer();
        rig.world.Step();
        // Entering comes before the listeners are added, so the event it raises stays out of the
        // recorded order.
        if (c.current > 0) rig.Enter(c.current);
        std::vector<std::string> order;
        // Notes the current number at the moment of the event, which proves that it is raised
        // before the checkpoint changes.
        rig.interactor->onBeforeSkip.Add(
            [&] { order.push_back("before skip at " + std::to_string(rig.interactor->CurrentCheckpointNumber())); });
        rig.interactor->onNewCheckpoint.Add([&](int) { order.push_back("new checkpoint"); });

        rig.interactor->SkipCheckpoint();

        EXPECT_EQ(order, std::vector<std::string>{"before skip at " + std::to_string(c.current)});
        EXPECT_EQ(rig.interactor->CurrentCheckpointNumber(), c.expected);
        // The skip moves the bike to the next checkpoint, yet the reached ones still end at the
        // old number.
        EXPECT_EQ(rig.Reached(), Upto(c.current));
        EXPECT_TRUE(Near(rig.body->GetPosition(), Vector3(0, 0, CheckpointRig::kSpacing * c.expected), 1e-4f));
        // The skipped checkpoint marks itself when the rider gets there.
        rig.Enter(c.expected);
        EXPECT_EQ(rig.Reached(), Upto(c.expected));
    }
}

// From checkpoint 2 of 2 the skip asks for number 3, which does not exist, so none is current and
// the bike returns to its start at (1, 2, 3).
TEST(CheckpointInteractorTest, SkippingPastTheLastCheckpointGoesBackToTheInitialPose) {
    CheckpointRig rig;
    rig.MakeLevel(2);
    rig.MakePlayer(Vector3(1, 2, 3));
    rig.world.Step();
    rig.Enter(2);
    rig.interactor->SkipCheckpoint();
    EXPECT_EQ(rig.interactor->CurrentCheckpoint(), nullptr);
    EXPECT_TRUE(Near(rig.body->GetPosition(), Vector3(1, 2, 3), 1e-4f));
}

TEST(CheckpointInteractorTest, MovingKeepsTheVelocity) {
    CheckpointRig rig;
    rig.MakeLevel(2);
    rig.MakePlayer();
    rig.world.Step();
    rig.body->SetVelocity(Vector3(0, 0, 4));
    // No frame runs between setting the velocity and checking it, so only the teleport could have
    // changed it.
    rig.interactor->Setup(2);
    EXPECT_TRUE(Near(rig.body->GetVelocity(), Vector3(0, 0, 4), 1e-4f));
}

TEST(CheckpointInteractorTest, AnInitialPointSetBeforeTheFirstFrameReplacesTheObjectsPose) {
    CheckpointRig rig;
    rig.MakePlayer(Vector3(1, 0, 1));
    // Must come before the step: Start then finds a pose already set and does not record the
    // object's own (1, 0, 1).
    rig.interactor->SetInitialPoint(Vector3(20, 1, 5), Quaternion::Euler(0, 180, 0));
    rig.world.Step();
    // No checkpoint is current, so this move shows which initial pose was kept, both position and
    // rotation.
    rig.interactor->MoveToCheckpoint();
    EXPECT_TRUE(Near(rig.body->GetPosition(), Vector3(20, 1, 5), 1e-4f));
    EXPECT_TRUE(SameRotation(rig.body->GetRotation(), Quaternion::Euler(0, 180, 0)));
}

}  // namespace
