// The physics step in the frame: step counts over time scales, the order inside a step, routines waiting for
// the step, and settings from content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/PhysicsTestHelpers.h"

using namespace engine;
using engine::testing::MakeBody;
using engine::testing::MakeBox;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

namespace {

// Writes what happens in a step, in order, to a shared log.
struct StepRecorder : Component {
    std::vector<std::string>* log = nullptr;
    Rigidbody* body = nullptr;
    float yInCallback = 0;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void OnTriggerEnter(Collider&) override {
        log->push_back("TriggerEnter");
        yInCallback = body->GetTransform()->GetPosition().y;
    }
};

Routine WaitForStep(std::vector<std::string>* log) {
    co_await NextPhysicsStep{};
    log->push_back("Routine");
}

Routine MoveWaitAndRead(Rigidbody* body, Vector3 target, Vector3* seen) {
    body->GetTransform()->SetPosition(target);
    co_await NextPhysicsStep{};
    *seen = body->GetTransform()->GetPosition();
}

}  // namespace

TEST(PhysicsWorldTest, StepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Case {
        float scale;
        uint64_t steps;
    } cases[] = {{1.0f, 50}, {0.5f, 25}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TestWorld world;  // 60 frames a second against a 0.02 s step
        Rigidbody* body = MakeBody("Body", Vector3::zero(), true);
        Time::SetTimeScale(c.scale);
        const uint64_t before = PhysicsWorld::Get().GetStepCount();
        world.StepSeconds(1.0);
        EXPECT_EQ(PhysicsWorld::Get().GetStepCount() - before, c.steps);
        // The body fell for exactly the simulated time.
        const float t = float(c.steps) * 0.02f;
        EXPECT_NEAR(body->GetVelocity().y, -9.81f * t, 1e-3f);
    }
}

TEST(PhysicsWorldTest, AStepRunsFixedUpdateThenSimulatesThenCallsBackThenResumesRoutines) {
    TestWorld world(OneStepPerFrame());
    std::vector<std::string> log;
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), Vector3(4, 1, 4));
    zone->SetIsTrigger(true);
    Rigidbody* body = MakeBody("Faller", Vector3(0, 1.05f, 0), true);
    auto* recorder = zone->GetGameObject()->AddComponent<StepRecorder>();
    recorder->log = &log;
    recorder->body = body;
    world.Step();  // the recorder's first frame; nothing touches yet
    log.clear();
    for (int i = 0; i < 20 && std::find(log.begin(), log.end(), "TriggerEnter") == log.end(); ++i) {
        recorder->StartRoutine(WaitForStep(&log));
        world.Step();
    }
    auto enter = std::find(log.begin(), log.end(), "TriggerEnter");
    ASSERT_NE(enter, log.end());
    ASSERT_NE(enter, log.begin());
    EXPECT_EQ(*(enter - 1), "FixedUpdate");
    ASSERT_NE(enter + 1, log.end());
    EXPECT_EQ(*(enter + 1), "Routine");
    // The callback already sees the pose the step produced.
    EXPECT_FLOAT_EQ(recorder->yInCallback, body->GetPosition().y);
}

TEST(PhysicsWorldTest, ARoutineThatMovesABodyAndWaitsOneStepReadsTheMovedPose) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero(), true);
    auto* host = body->GetGameObject()->AddComponent<Component>();
    Vector3 seen;
    host->StartRoutine(MoveWaitAndRead(body, Vector3(3, 10, 0), &seen));
    world.Step();
    // Teleported, then one step of falling from rest.
    EXPECT_NEAR(seen.x, 3, 1e-5f);
    EXPECT_NEAR(seen.y, 10 - 9.81f * 0.02f * 0.02f, 1e-4f);
}

TEST(PhysicsWorldTest, SettingsComeFromContentAndBadEntriesAreSkipped) {
    TestWorld world(OneStepPerFrame());
    // The layer names are the engine's table for the whole process; put them back afterwards.
    struct RestoreNames {
        std::string names[3] = {GameObject::LayerToName(8), GameObject::LayerToName(9), GameObject::LayerToName(12)};
        ~RestoreNames() {
            GameObject::SetLayerName(8, names[0]);
            GameObject::SetLayerName(9, names[1]);
            GameObject::SetLayerName(12, names[2]);
        }
    } restore;
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.ConfigureFromJson(nlohmann::json::parse(R"({
        "gravity": [0, -20, 0],
        "fixedTimestep": 0.01,
        "solverIterations": 12,
        "queriesHitTriggers": false,
        "layers": {"8": "Player", "9": "Ghost", "12": "Obstacle", "40": "TooHigh"},
        "ignoreCollisions": [["Ghost", "Obstacle"], [8, "Nowhere"]]
    })"));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(physics.GetSolverIterations(), 12);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 12));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 12));
    EXPECT_TRUE(world.LogContains("bad layer entry \"40\""));
    EXPECT_TRUE(world.LogContains("bad layer pair"));

    physics.ConfigureFromJson(nlohmann::json::parse(R"({"gravity": "down", "solverIterations": 0})"));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
    EXPECT_EQ(physics.GetSolverIterations(), 12);

    // A body falls with the configured gravity and step.
    Rigidbody* body = MakeBody("Body", Vector3::zero(), true);
    world.Step();  // 0.02 s of frame: two steps of 0.01 s
    EXPECT_NEAR(body->GetVelocity().y, -20 * 0.02f, 1e-3f);
    EXPECT_THROW(Physics::IgnoreLayerCollision(3, 32), ArgumentError);
}
