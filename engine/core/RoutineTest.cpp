// Routine semantics: first steps, nesting, errors, stopping, and each awaitable's phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Records what its routines do as strings in log; the Update and LateUpdate entries mark the frame
// phases, so a test can tell from the order where a routine resumed.
struct Host : Component {
    std::vector<std::string> log;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }

    // The name is taken by value and lives in the coroutine frame, so it is still valid after the
    // NextFrame wait.
    Routine Child(std::string name) {
        log.push_back(name + ".first");
        co_await NextFrame{};
        log.push_back(name + ".second");
    }
    Routine Parent() {
        log.push_back("parent.first");
        // The temporary Routine lives until the end of this expression, which keeps the child's
        // frame alive while the parent waits.
        co_await Child("child");
        log.push_back("parent.after");
    }
    Routine Failing() {
        log.push_back("failing.first");
        co_await NextFrame{};
        throw std::runtime_error("child failed");
    }
    Routine Catching() {
        try {
            // The child's exception is stored in its promise and rethrown by await_resume, which
            // runs inside this try block.
            co_await Failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    // Logs once inside StartRoutine and once per later frame, so n steps give n + 1 ticks while it
    // runs.
    Routine Ticker() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Uncaught() {
        co_await NextFrame{};
        throw std::logic_error("nobody catches this");
    }
    Routine StopsItself() {
        log.push_back("before stop");
        // Called from within the running step, this can only mark the routine as stopped; the
        // frame has to survive until the co_await below suspends it.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("after stop");  // never reached
    }
    Routine WaitsPhysics() {
        co_await NextPhysicsStep{};
        log.push_back("physics");
    }
    Routine WaitsEndOfFrame() {
        co_await EndOfFrame{};
        log.push_back("endOfFrame");
    }
    int flag = 0;
    Routine WaitsCondition() {
        // Capturing only this keeps the lambda trivially destructible, as WaitUntil's
        // static_assert demands. With flag already 1, await_ready returns true and the routine
        // goes on without suspending.
        co_await WaitUntil([this] { return flag == 1; });
        log.push_back("condition");
    }
    Routine WaitsSeconds(float s) {
        co_await WaitForSeconds(s);
        log.push_back("seconds");
    }
    Routine WaitsRealtime(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("realtime");
    }
};

int Count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
}

// Steps one frame before clearing the log, so each test starts with a host that has been through a
// frame and an empty log.
struct RoutineTest : ::testing::Test {
    TestWorld world;
    Host* host = nullptr;
    void SetUp() override {
        host = GameObject::Create("Host")->AddComponent<Host>();
        world.Step();
        host->log.clear();
    }
};

}  // namespace

TEST_F(RoutineTest, FirstStepsRunInsideTheStartCallAndNestedOnesInsideTheParentStep) {
    host->StartRoutine(host->Parent());
    // The parent is suspended until the child ends, so "parent.after" must not be here yet.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent.first", "child.first"}));
    world.Step();
    // The child ends in the update phase after Update; the parent goes on right there.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent.first", "child.first", "Update", "child.second",
                                                   "parent.after", "LateUpdate"}));
}

TEST_F(RoutineTest, AnErrorInTheChildIsRethrownInTheParent) {
    host->StartRoutine(host->Catching());
    world.Step();
    EXPECT_EQ(Count(host->log, "caught child failed"), 1);
    // An exception that a parent catches counts as handled and must not reach the error log.
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(RoutineTest, AnUncaughtErrorEndsTheRoutineAndIsLoggedOnce) {
    auto handle = host->StartRoutine(host->Uncaught());
    // The throw comes in the first of these frames; the other two would reveal a second log entry.
    world.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.LogCount("logic_error: nobody catches this"), 1);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItButDeactivatingTheObjectDoes) {
    auto handle = host->StartRoutine(host->Ticker());
    host->SetEnabled(false);
    world.Step(2);
    // One tick from the start call plus two from the steps, although the component is disabled.
    EXPECT_EQ(Count(host->log, "tick"), 3);
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    world.Step(2);
    EXPECT_EQ(Count(host->log, "tick"), 3);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
    auto handle = host->StartRoutine(host->Ticker());
    Object::Destroy(host->GetGameObject());
    // Checked only after two frames, so the test does not depend on the moment at which Destroy
    // takes effect.
    world.Step(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingFromInsideItsOwnStepEndsAtTheSuspension) {
    auto handle = host->StartRoutine(host->StopsItself());
    // Alive() turns false with the stop itself, so the handle already reports it when StartRoutine
    // returns.
    EXPECT_FALSE(handle.IsRunning());
    world.Step(2);
    EXPECT_EQ(Count(host->log, "before stop"), 1);
    EXPECT_EQ(Count(host->log, "after stop"), 0);
}

TEST_F(RoutineTest, StopByHandleLeavesOtherRoutinesRunning) {
    auto a = host->StartRoutine(host->Ticker());
    auto b = host->StartRoutine(host->WaitsCondition());
    host->StopRoutine(a);
    // Set only after b has started; otherwise b would end inside its start call and never be
    // waiting while a is stopped.
    host->flag = 1;
    world.Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(Count(host->log, "condition"), 1);
}

TEST_F(RoutineTest, EachAwaitableResumesInItsPhase) {
    host->StartRoutine(host->WaitsEndOfFrame());
    host->StartRoutine(host->WaitsPhysics());
    world.Step();
    // At 1/60 s per frame a physics step (0.02 s) lands in the second frame.
    auto& log = host->log;
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    EXPECT_GT(pos("endOfFrame"), pos("LateUpdate"));
    world.Step();
    EXPECT_EQ(Count(log, "physics"), 1);
}

TEST_F(RoutineTest, ConditionsAreCheckedInLaterFramesAndHoldingOnesDoNotWait) {
    host->flag = 1;
    host->StartRoutine(host->WaitsCondition());
    EXPECT_EQ(Count(host->log, "condition"), 1);
    host->flag = 0;
    host->StartRoutine(host->WaitsCondition());
    // With flag at 0 the second routine suspends, and three frames of checks leave the count at 1.
    world.Step(3);
    EXPECT_EQ(Count(host->log, "condition"), 1);
    host->flag = 1;
    world.Step();
    EXPECT_EQ(Count(host->log, "condition"), 2);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->WaitsSeconds(0.5f));
    host->StartRoutine(host->WaitsRealtime(0.5f));
    // One real second exceeds the 0.5 s realtime wait, while scaled time stands still.
    world.StepSeconds(1);
    EXPECT_EQ(Count(host->log, "realtime"), 1);
    EXPECT_EQ(Count(host->log, "seconds"), 0);
    Time::SetTimeScale(1);
    // No scaled time passed at scale 0, so the full 0.5 s is still due and 0.6 s covers it.
    world.StepSeconds(0.6);
    EXPECT_EQ(Count(host->log, "seconds"), 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->GetGameObject()->SetActive(false);
    // Calling Ticker() only creates a frame suspended at its start; none of its body runs unless
    // the routine is started.
    auto h = host->StartRoutine(host->Ticker());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(world.LogContains("inactive"));
}
