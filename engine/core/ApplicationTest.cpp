// The frame order and the component lifecycle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Stays null outside a traced test, so callbacks that fire there write nothing.
std::vector<std::string>* g_trace = nullptr;  // test-local trace sink, set by each test
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// An entry is the tag plus the callback's name, so "R.Start" in an expected list comes from a
// component with the default tag.
struct Recorder : Component {
    std::string tag = "R";
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override { Trace(tag + ".Start"); }
    void Update() override { Trace(tag + ".Update"); }
    void FixedUpdate() override { Trace(tag + ".FixedUpdate"); }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Covers the frame hooks of EngineSystem but not Shutdown, so tearing the world down adds no
// "sys." entry.
struct PhaseSystem : EngineSystem {
    void PollInput() override { Trace("sys.PollInput"); }
    void FixedStep(float) override { Trace("sys.FixedStep"); }
    void PhysicsStep(float) override { Trace("sys.PhysicsStep"); }
    void Update() override { Trace("sys.Update"); }
    void Animate() override { Trace("sys.Animate"); }
    void LateUpdate() override { Trace("sys.LateUpdate"); }
    void Render() override { Trace("sys.Render"); }
    void EndOfFrame() override { Trace("sys.EndOfFrame"); }
};

// A test's TestWorld is a local of its body and is destroyed before TearDown, so callbacks fired
// while it goes down still write to a live vector.
struct TraceFixture : ::testing::Test {
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

using FrameOrder = TraceFixture;

TEST_F(FrameOrder, OneFrameRunsThePhasesInOrder) {
    // The frame equals the fixed step of 0.02 s, so the accumulator reaches one step and leaves
    // nothing for a second.
    TestWorld world(TestWorld::FrameStep(0.02));  // exactly one physics step per frame
    world.App().AddSystem<PhaseSystem>();
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Drops R.Awake and R.OnEnable, which AddComponent has already run, so the trace holds the
    // frame alone.
    trace.clear();
    world.Step();
    std::vector<std::string> expected = {"sys.PollInput",   "R.Start",        "R.FixedUpdate", "sys.FixedStep",
                                         "sys.PhysicsStep", "R.Update",       "sys.Update",    "sys.Animate",
                                         "R.LateUpdate",    "sys.LateUpdate", "sys.Render",    "sys.EndOfFrame"};
    // Comparing the whole list also catches a phase that runs twice or an extra callback, not just
    // a wrong order.
    EXPECT_EQ(trace, expected);
}

TEST_F(FrameOrder, PhysicsStepsFollowTheScaledClock) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s: 1 s of real time, 50 steps of 0.02 s at scale 1.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{0.0f, 60, 0}}) {
        // Each case gets its own world, so neither the time scale nor a remainder in the physics
        // accumulator carries over.
        TestWorld world;
        auto* go = GameObject::Create("A");
        struct Steps : Component {
            int n = 0;
            void FixedUpdate() override { ++n; }
        };
        auto* s = go->AddComponent<Steps>();
        Time::SetTimeScale(c.timeScale);
        world.Step(c.frames);
        // At scale 0.5, 60 frames give 0.5 s of game time, or 25 steps of 0.02 s. The tolerance of
        // one step allows for rounding in the summed time, which can push the last step either
        // way.
        EXPECT_NEAR(s->n, c.expectedSteps, 1) << "time scale " << c.timeScale;
        // The time scale changes how many steps run, never how long a step is.
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

TEST_F(FrameOrder, ALongFrameIsCappedAfterScalingAndBoundsItsPhysicsSteps) {
    struct Case {
        double frame;
        float timeScale;
    };
    // Whatever the frame's length and the time scale, one frame moves game time by at most maximumDeltaTime and
    // takes no more steps than fit in it (rounded up).
    for (Case c : {Case{1.0, 4.0f}, Case{1.0, 1.0f}, Case{0.1, 10.0f}}) {
        // The order of scaling and capping matters: capping a 1 s frame first and then scaling by
        // 4 would give four times the cap, and the 0.1 s frame reaches 1 s only through its scale
        // of 10.
        TestWorld world(TestWorld::FrameStep(c.frame));
        struct Steps : Component {
            int n = 0;
            void FixedUpdate() override { ++n; }
        };
        auto* s = GameObject::Create("A")->AddComponent<Steps>();
        Time::SetTimeScale(c.timeScale);
        world.Step();
        const float cap = Time::maximumDeltaTime();
        EXPECT_FLOAT_EQ(Time::deltaTime(), cap) << c.frame << " s at scale " << c.timeScale;
        EXPECT_LE(s->n, int(std::ceil(cap / Time::fixedDeltaTime())));
        // Together the two bounds accept the quotient rounded down or up; a quotient of 16.7, for
        // instance, would allow 16 or 17 steps.
        EXPECT_GE(s->n, int(cap / Time::fixedDeltaTime()));
    }
}

using Lifecycle = TraceFixture;

TEST_F(Lifecycle, AddingToAnActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // No frame has run yet, so both callbacks must have come from inside AddComponent.
    EXPECT_EQ(trace, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    world.Step();
    // Index 2 is the first entry the frame itself added, so Start comes ahead of FixedUpdate and
    // Update.
    EXPECT_EQ(trace[2], "R.Start");
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndStartNeverEarly) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    // Must come before AddComponent: on an active object Awake and OnEnable would run during the
    // add.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    world.Step(3);
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    // Activation runs the held-back Awake and OnEnable inside SetActive, while Start still waits
    // for the next frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    world.Step();
    EXPECT_EQ(trace.at(2), "R.Start");
    trace.clear();
    go->SetActive(false);
    // Deactivating only disables: there is no OnDestroy, and the component can be enabled again.
    EXPECT_EQ(trace, (std::vector<std::string>{"R.OnDisable"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run here, but Start is still pending and must be held back
    // while the component is disabled.
    r->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "R.Start"), 0);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "R.Start"), 1);
    // The frame that finally runs Start also runs the first Update, because the Start phase comes
    // earlier in the same frame.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "R.Update"), 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    world.Step();
    // The Ref turns false once the object is gone, so it can be tested after the raw pointer has
    // become unusable.
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Step();
    EXPECT_FALSE(ref);
    // Only the last two entries matter here; those before them come from the two frames. OnDisable
    // must precede OnDestroy.
    auto tail = std::vector<std::string>(trace.end() - 2, trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // The checks fall at 0.4 s and 0.6 s, clear of the 0.5 s deadline on both sides, so frame
    // rounding cannot decide the result.
    world.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiatedHierarchyIsCompleteBeforeAnyAwake) {
    TestWorld world;
    struct Peer : Component {
        bool sawSibling = false;
        void Awake() override {
            // The child of the copy must already exist with its component.
            auto* child = GetTransform()->Find("Child");
            sawSibling = child && child->GetGameObject()->GetComponent<Recorder>() != nullptr;
        }
    };
    auto* proto = GameObject::Create("Proto");
    // The prototype's own Peer awakes here, before any child exists, so its flag stays false. A
    // true flag on the copy can only come from the copy's Awake.
    proto->AddComponent<Peer>();
    auto* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(proto->GetTransform());
    child->AddComponent<Recorder>();
    auto* copy = GameObject::Instantiate(*proto);
    EXPECT_EQ(copy->GetName(), "Proto(Clone)");
    EXPECT_TRUE(copy->GetComponent<Peer>()->sawSibling);
    // The copy must own a new child, not share or take over the prototype's.
    EXPECT_NE(copy->GetTransform()->Find("Child")->GetGameObject(), child);
}

TEST(ExceptionIsolation, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    go->AddComponent<Thrower>();
    // Shares the object with the Thrower, so its count shows that a neighbour's exception costs it
    // no Update.
    auto* counter = go->AddComponent<Counter>();
    world.Step(3);
    EXPECT_EQ(counter->updates, 3);
    // One log entry per frame: the throwing component is not disabled after its first failure and
    // is called again.
    EXPECT_EQ(world.LogCount("runtime_error: boom"), 3);
}

TEST(PauseAndQuit, FocusLossPausesAndShutdownSendsQuit) {
    TestWorld world;
    struct Listener : Component {
        std::vector<std::string>* log;
        void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    std::vector<std::string> log;
    auto* go = GameObject::Create("A");
    // The pointer has no initial value, so it must be set before the first callback that writes
    // through it.
    go->AddComponent<Listener>()->log = &log;
    world.Step();
    world.App().SetFocus(false);
    // Repeating the same focus state must send nothing, which is why the expected list holds a
    // single "pause".
    world.App().SetFocus(false);
    world.App().SetFocus(true);
    // `log` is declared after `world` and so dies before it. The quit callback has to run here,
    // while the vector still exists.
    world.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(Invoke, DelayedRepeatingAndCancelledCallsFollowScaledTime) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    auto* c = go->AddComponent<Counter>();
    int once = 0, repeated = 0, cancelled = 0;
    c->Invoke(
        "once", [&] { ++once; }, 0.5f);
    c->InvokeRepeating(
        "tick", [&] { ++repeated; }, 0.0f, 0.25f);
    c->Invoke(
        "never", [&] { ++cancelled; }, 0.1f);
    // Cancelling by name must leave the component's other two invokes in place.
    c->CancelInvoke("never");
    // The extra 0.01 s keeps the repeat due at 1.0 from being lost to rounding, and the next one,
    // at 1.25, is still out of reach.
    world.StepSeconds(1.01);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(cancelled, 0);
    Object::Destroy(go);
    // The object goes at the end of the first of these frames, before the repeat due at 1.25. A
    // surviving invoke would add calls at 1.25, 1.5, 1.75 and 2.0.
    world.StepSeconds(1);
    EXPECT_EQ(repeated, 5);  // bound to the component's life
}
