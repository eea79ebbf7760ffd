// The spawner drops bodies from its pools at random intervals, over a strip along X, turned by whole degrees,
// growing to a random size and spinning; without pools it only warns. Runs of the shared random stream are seeded.
#include "modes/levelobjects/FallingObstaclesSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "modes/testing/FallingBodiesRig.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Three different values, none of them zero, so a mixed-up or dropped axis shows.
const Vector3 kSpawnerAt(10, 30, 5);

class FallingObstaclesSpawnerTest : public ::testing::Test {
protected:
    // Seeded before each test, so the draws behind the spread checks are the same in every run.
    FallingObstaclesSpawnerTest() { engine::Random::InitState(4242); }

    // The numbers under `_obstaclePools` in `fields` name entries of `pools`. The object is placed
    // before the component is added.
    FallingObstaclesSpawner* MakeSpawner(const std::string& fields, std::initializer_list<TestComponents::Local> pools,
                                         Vector3 at = kSpawnerAt) {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->GetTransform()->SetPosition(at);
        return TestComponents::Add<FallingObstaclesSpawner>(*go, fields, pools);
    }
    testing::FallingBodiesRig rig;
};

TEST_F(FallingObstaclesSpawnerTest, WithoutPoolsItWarnsAtEveryAttemptAndDropsNothing) {
    // Equal bounds make the wait exactly 1 second, so attempts fall at about 1, 2 and 3 seconds:
    // none by 0.9 and three by 3.1.
    MakeSpawner(R"({"_obstaclePools": [], "_minInterval": 1, "_maxInterval": 1})", {});
    rig.world.StepSeconds(0.9);
    EXPECT_EQ(rig.world.LogCount("No obstacle pools assigned!"), 0) << "the first attempt comes after one wait";
    rig.world.StepSeconds(2.2);  // to 3.1 s
    EXPECT_EQ(rig.world.LogCount("No obstacle pools assigned!"), 3);
    EXPECT_EQ(engine::GameObject::Find("Ball(Clone)"), nullptr);
    EXPECT_TRUE(rig.world.Errors().empty());
}

TEST_F(FallingObstaclesSpawnerTest, EachDropIsPlacedOnTheStripTurnedByWholeDegreesAndGrowsToARandomSize) {
    // Both pools start without bodies and the drops follow one another within a few frames, so
    // every drop has to make a new body and shows up in a count.
    RigidbodyPool* balls = rig.MakePool("Falling/Ball", 0);
    RigidbodyPool* others = rig.MakePool("Falling/Ball", 0);
    // Long waits: the test drops by hand.
    FallingObstaclesSpawner* spawner = MakeSpawner(
        R"({"_obstaclePools": [1, 2], "_spawnOffset": 6, "_minInterval": 100, "_maxInterval": 100,
            "_torqueForce": 3})",
        {{1, balls}, {2, others}});
    // Gets the spawner's start over with; its first own drop is then 100 seconds away.
    rig.world.Step();

    std::vector<engine::Rigidbody*> dropped;
    for (int i = 0; i < 24; ++i) {
        const size_t ballsBefore = balls->Pool()->Count();
        const size_t othersBefore = others->Pool()->Count();
        spawner->SpawnObstacle();
        ASSERT_EQ(balls->Pool()->Count() + others->Pool()->Count(), ballsBefore + othersBefore + 1)
            << "one body per drop";
        // Just one of the two counts has grown, which tells the pool that was drawn; its newest
        // body is the last element.
        RigidbodyPool* grown = balls->Pool()->Count() > ballsBefore ? balls : others;
        engine::Rigidbody* body = grown->Pool()->GetElements().back().Get();
        const engine::Transform* t = body->GetTransform();
        // No frame has run since the drop, so the growth has not yet changed the starting scale.
        EXPECT_EQ(t->GetLocalScale(), Vector3::one() * FallingObstaclesSpawner::START_SCALE);
        // With an offset of 6 around x = 10 the strip runs from 4 to 16; y and z must be the
        // spawner's own.
        EXPECT_GE(t->GetPosition().x, kSpawnerAt.x - 6);
        EXPECT_LE(t->GetPosition().x, kSpawnerAt.x + 6);
        EXPECT_EQ(t->GetPosition().y, kSpawnerAt.y);
        EXPECT_EQ(t->GetPosition().z, kSpawnerAt.z);
        // Reading back may give another set of angles for the same turn, for example 80, 180, 180
        // for 100, 0, 0. Those are whole degrees too, so the test checks for roundness and not for
        // particular angles.
        const Vector3 euler = t->GetEulerAngles();
        for (float angle : {euler.x, euler.y, euler.z})
            EXPECT_NEAR(angle, std::round(angle), 0.02f)
                << "whole degrees, read back " << euler.x << ", " << euler.y << ", " << euler.z;
        EXPECT_GT(body->GetAngularVelocity().Magnitude(), 0.01f) << "set spinning";
        dropped.push_back(body);
        rig.world.Step();
    }
    // An even draw gives about 12 of the 24 to each pool, so more than 3 is a loose bound.
    EXPECT_GT(balls->Pool()->Count(), 3u) << "both pools are drawn from";
    EXPECT_GT(others->Pool()->Count(), 3u);

    // Slightly longer than the growth, so that even the body dropped last has reached its full
    // size.
    rig.world.StepSeconds(FallingObstaclesSpawner::GROW_DURATION + 0.05);
    // Both start outside the range 0.8 to 1.2, so the first body replaces them.
    float smallest = 2, largest = 0;
    for (engine::Rigidbody* body : dropped) {
        const Vector3 scale = body->GetTransform()->GetLocalScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, FallingObstaclesSpawner::MIN_SCALE);
        EXPECT_LE(scale.x, FallingObstaclesSpawner::MAX_SCALE);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    // A quarter of the range lies below 0.9 and a quarter above 1.1, so 24 draws should reach both
    // ends.
    EXPECT_LT(smallest, 0.9f) << "sizes spread over the range";
    EXPECT_GT(largest, 1.1f);
}

TEST_F(FallingObstaclesSpawnerTest, DropsComeAtRandomIntervalsBetweenTheBounds) {
    RigidbodyPool* pool = rig.MakePool("Falling/Ball", 0);
    MakeSpawner(R"({"_obstaclePools": [1], "_minInterval": 1, "_maxInterval": 3})", {{1, pool}});
    // A drop is a body that came out since the last frame (retired bodies come back too).
    std::vector<double> times;
    // Runs parallel to the pool's elements: whether each body was active at the end of the frame
    // before.
    std::vector<bool> wasOut;
    while (engine::Time::time() < 120) {
        rig.world.Step();
        const auto& bodies = pool->Pool()->GetElements();
        // The pool grows during the run; a new body enters as not out, so its first appearance
        // counts as a drop.
        wasOut.resize(bodies.size(), false);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const bool out = bodies[i]->GetGameObject()->IsActiveSelf();
            if (out && !wasOut[i]) times.push_back(engine::Time::time());
            wasOut[i] = out;
        }
    }
    // Even if every wait were the full 3 seconds, 120 seconds would hold nearly 40 drops.
    ASSERT_GT(times.size(), 30u);
    // A wait can end only on a frame, so the times get 0.03 seconds of slack.
    EXPECT_GE(times[0], 1 - 0.03) << "the first drop waits too";
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_GE(*shortest, 1 - 0.03);
    EXPECT_LE(*longest, 3 + 0.03);
    EXPECT_LT(*shortest, 1.4) << "the waits spread over the range";
    EXPECT_GT(*longest, 2.6);
}

// An hour over a tilted plate: the bodies land, roll off its low edge, drop below their height and come back.
TEST(FallingObstaclesSpawnerHourTest, PoolsStopGrowingAfterTheFirstMinutes) {
    // This test does not use the fixture, since it needs a rig with longer frames, so it seeds the
    // stream itself.
    engine::Random::InitState(7);
    testing::FallingBodiesRig rig(0.1);  // five physics steps a frame
    engine::BoxCollider* plate = engine::testing::MakeBox("Plate", Vector3(0, 0, 0), Vector3(14, 1, 14));
    // Tilted about X, so bodies roll off along Z; the spawner stands above the higher half, and
    // its strip of -5 to 5 fits the plate's 14 units of width.
    plate->GetTransform()->SetRotation(Quaternion::Euler(30, 0, 0));
    RigidbodyPool* first = rig.MakePool("Falling/Ball", 1);
    RigidbodyPool* second = rig.MakePool("Falling/Ball", 1);
    engine::GameObject* go = engine::GameObject::Create("Spawner");
    go->GetTransform()->SetPosition(Vector3(0, 6, -3));
    // No intervals are given, so the defaults of 1 to 3 seconds hold: about 300 drops in the first
    // ten minutes and 1500 in the rest.
    TestComponents::Add<FallingObstaclesSpawner>(
        *go, R"({"_obstaclePools": [1, 2], "_spawnOffset": 5, "_torqueForce": 1})", {{1, first}, {2, second}});
    auto made = [&] { return first->Pool()->Count() + second->Pool()->Count(); };

    rig.world.StepSeconds(10 * 60);
    const size_t afterTenMinutes = made();
    EXPECT_LE(afterTenMinutes, 8u) << "a handful of bodies is out at a time";
    rig.world.StepSeconds(50 * 60);
    // A body that failed to come back would force a pool to make another, and over some 1500 drops
    // that would show in the count.
    EXPECT_EQ(made(), afterTenMinutes) << "every later drop reuses a retired body";
    EXPECT_TRUE(rig.world.Errors().empty());
}

}  // namespace
}  // namespace game
