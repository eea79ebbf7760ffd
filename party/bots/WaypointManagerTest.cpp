// The bots' path graph: linking waypoints fills the predecessors, and the manager keeps its arrays unless given
// new ones and binds its checkpoint waypoints to the level's checkpoints in order.
#include "party/bots/WaypointManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

using namespace game;

namespace {

using Path = std::vector<engine::Ref<Waypoint>>;

// Puts the waypoint on an object of its own and marks it before any setup, because the manager
// reads the flag only while rebuilding its list.
Waypoint* MakeWaypoint(const std::string& name, bool isCheckpoint = false) {
    auto* waypoint = engine::GameObject::Create(name)->AddComponent<Waypoint>();
    waypoint->isCheckpoint = isCheckpoint;
    return waypoint;
}

// Hands the manager `count` new checkpoints and returns them in the same order, so index i of the
// result is checkpoint i + 1.
std::vector<Checkpoint*> MakeCheckpoints(CheckpointsManager& manager, int count) {
    std::vector<engine::Ref<Checkpoint>> made;
    std::vector<Checkpoint*> raw;
    for (int i = 0; i < count; ++i) {
        raw.push_back(engine::GameObject::Create("Checkpoint")->AddComponent<Checkpoint>());
        made.emplace_back(raw.back());
    }
    manager.SetupCheckpoints(made);
    return raw;
}

}  // namespace

// A small graph with a fork and a join: A leads to B and C, and B leads to C.
TEST(Waypoint, LinkingMakesTheSuccessorsAndAppendsToEachPredecessorList) {
    engine::testing::TestWorld world;
    Waypoint* a = MakeWaypoint("A");
    Waypoint* b = MakeWaypoint("B");
    Waypoint* c = MakeWaypoint("C");
    // A links to C before B does, and this call order is what fixes the order of C's predecessors
    // checked below: A, then B.
    a->SetNextWaypoints({b, c});
    b->SetNextWaypoints({c});
    ASSERT_EQ(a->NextWaypoints().size(), 2u);
    EXPECT_EQ(a->NextWaypoints()[1].Get(), c);
    EXPECT_TRUE(a->PrevWaypoints().empty()) << "A starts the piece";
    ASSERT_EQ(c->PrevWaypoints().size(), 2u);
    EXPECT_EQ(c->PrevWaypoints()[0].Get(), a);
    EXPECT_EQ(c->PrevWaypoints()[1].Get(), b);
    EXPECT_TRUE(c->NextWaypoints().empty()) << "C ends it";
}

TEST(WaypointManager, SetupKeepsItsArraysForEmptyOnesAndBindsCheckpointWaypointsInOrder) {
    engine::testing::TestWorld world;
    auto* checkpoints = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
    // The checkpoints are set up before the waypoints, because binding looks them up during
    // SetupWaypoints and not later.
    const std::vector<Checkpoint*> flags = MakeCheckpoints(*checkpoints, 3);
    // The 1 in the JSON is the key under which the map holds the checkpoints manager; this fills
    // the private reference that binding needs.
    auto* manager = TestComponents::Add<WaypointManager>(*engine::GameObject::Create("Waypoints"),
                                                         R"({"_checkpointsManager": 1})", {{1, checkpoints}});
    Waypoint* start = MakeWaypoint("Start");
    Waypoint* one = MakeWaypoint("At 1", true);
    Waypoint* between = MakeWaypoint("Between");
    Waypoint* two = MakeWaypoint("At 2", true);
    Waypoint* three = MakeWaypoint("At 3", true);
    Waypoint* extra = MakeWaypoint("Past the finish", true);
    // Gives the surplus waypoint a checkpoint beforehand, so the null expected later proves that
    // binding overwrote it and did not just leave it unset.
    extra->checkpoint = flags[0];  // authored, then rebound

    // Only marked waypoints are numbered: start and between are skipped, so one, two, three and
    // extra become 1 to 4. The level has three checkpoints, so number 4 finds none.
    manager->SetupWaypoints({start, one, between, two, three, extra}, {start});
    ASSERT_EQ(manager->CheckpointWaypoints().size(), 4u);
    EXPECT_EQ(manager->CheckpointWaypoints()[1].Get(), two);
    EXPECT_EQ(one->checkpoint.Get(), flags[0]);
    EXPECT_EQ(two->checkpoint.Get(), flags[1]);
    EXPECT_EQ(three->checkpoint.Get(), flags[2]);
    EXPECT_EQ(extra->checkpoint.Get(), nullptr) << "a fourth checkpoint waypoint in a level of three";
    EXPECT_EQ(between->checkpoint.Get(), nullptr);

    // Empty arrays keep what it has; the checkpoint list is rebuilt all the same.
    manager->SetupWaypoints({}, {});
    EXPECT_EQ(manager->Waypoints().size(), 6u);
    ASSERT_EQ(manager->FirstWaypoints().size(), 1u);
    EXPECT_EQ(manager->FirstWaypoints()[0].Get(), start);
    EXPECT_EQ(manager->CheckpointWaypoints().size(), 4u);
    // Reversing the order makes two the first checkpoint waypoint, so it moves from checkpoint 2
    // to checkpoint 1. The list drops from four entries to two because it is cleared before each
    // rebuild, and the empty second array leaves the entry waypoint as it was.
    manager->SetupWaypoints({two, one}, {});
    ASSERT_EQ(manager->CheckpointWaypoints().size(), 2u);
    EXPECT_EQ(two->checkpoint.Get(), flags[0]) << "bound by its place in the new array";
    EXPECT_EQ(manager->FirstWaypoints()[0].Get(), start);
}

// With the switch off, the rebuild still collects marked waypoints but moves on before it touches
// their checkpoints.
TEST(WaypointManager, SwitchedOffItListsCheckpointWaypointsButLeavesTheirCheckpoints) {
    engine::testing::TestWorld world;
    auto* checkpoints = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
    const std::vector<Checkpoint*> flags = MakeCheckpoints(*checkpoints, 2);
    auto* manager = TestComponents::Add<WaypointManager>(
        *engine::GameObject::Create("Waypoints"),
        R"({"_checkpointsManager": 1, "_updateWaypointCheckpointsOnStart": false})", {{1, checkpoints}});
    Waypoint* one = MakeWaypoint("At 1", true);
    // Deliberately the second checkpoint: binding would give the first marked waypoint flags[0],
    // so an unwanted rebind would show.
    one->checkpoint = flags[1];
    manager->SetupWaypoints({one}, {});
    ASSERT_EQ(manager->CheckpointWaypoints().size(), 1u);
    EXPECT_EQ(one->checkpoint.Get(), flags[1]);
}
