// The tick scheduler: when a registration takes effect, removal during a pass, intervals, errors, dead receivers.
#include "framework/ticking/TickManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

using namespace game;

namespace {

struct Call {
    std::string name;
    uint64_t frame;
    float time;
};

// A receiver of every list that records its calls and may act inside them.
struct Receiver : ITickable, ILateTickable, IFixedTickable {
    Receiver(std::string n, std::vector<Call>& c) : name(std::move(n)), calls(c) {}
    void Tick(float dt) override { Record(name, dt); }
    void LateTick(float dt) override { Record(name + ".late", dt); }
    void FixedTick(float dt) override { Record(name + ".fixed", dt); }
    // Records before running the hook, so a call counts even when the hook throws or unregisters
    // the receiver.
    void Record(const std::string& what, float dt) {
        calls.push_back({what, engine::Time::frameCount(), dt});
        if (onTick) onTick();
    }
    std::string name;
    // Refers to the fixture's vector, so the calls of several receivers form one sequence and
    // their order can be compared.
    std::vector<Call>& calls;
    std::function<void()> onTick;
};

struct ComponentReceiver : engine::Component, ITickable {
    void Tick(float) override { ++*ticks; }
    // Points to a counter outside the component, which can still be read once the component is
    // destroyed.
    int* ticks = nullptr;
};

class TickManagerTest : public ::testing::Test {
protected:
    explicit TickManagerTest(double frameStep = 1.0 / 60.0) : world(engine::testing::TestWorld::FrameStep(frameStep)) {
        // Created before a test adds its own components, which the first test relies on to have an
        // Update that runs after the manager's.
        manager = engine::GameObject::Create("TickManager")->AddComponent<TickManager>();
    }
    std::vector<std::string> NamesIn(uint64_t frame) const {
        std::vector<std::string> names;
        for (auto& c : calls)
            if (c.frame == frame) names.push_back(c.name);
        return names;
    }
    // A frame is listed once per call, so two physics steps in frame 1 give 1, 1.
    std::vector<uint64_t> FramesOf(const std::string& name) const {
        std::vector<uint64_t> frames;
        for (auto& c : calls)
            if (c.name == name) frames.push_back(c.frame);
        return frames;
    }

    engine::testing::TestWorld world;
    TickManager* manager = nullptr;
    std::vector<Call> calls;
};

}  // namespace

TEST_F(TickManagerTest, AReceiverRegisteredDuringAFrameFirstTicksOnTheNext) {
    Receiver a("a", calls), late("late", calls);
    manager->Register(&a);
    world.Step();  // frame 1: a registered between frames ticks at once
    // Registered inside the manager's own pass (from a's Tick) and after it (from a component's Update).
    a.onTick = [&] {
        manager->Register(&late);
        a.onTick = nullptr;
    };
    struct After : engine::Component {
        TickManager* m = nullptr;
        Receiver* r = nullptr;
        void Update() override {
            if (r) m->Register(r);
            r = nullptr;
        }
    };
    Receiver afterPass("after", calls);
    auto* after = engine::GameObject::Create("After")->AddComponent<After>();
    after->m = manager;
    world.Step();  // frame 2: After starts; its Update runs after the manager's
    // Set between frames but picked up by After's Update in frame 3, when that frame's pass is
    // already over. The first tick is therefore in frame 4.
    after->r = &afterPass;
    world.Step(2);  // frames 3, 4
    EXPECT_EQ(FramesOf("a"), (std::vector<uint64_t>{1, 2, 3, 4}));
    // Registered from a's tick in frame 2, where the pass had fixed its end before late was
    // appended.
    EXPECT_EQ(FramesOf("late"), (std::vector<uint64_t>{3, 4}));
    EXPECT_EQ(FramesOf("after"), (std::vector<uint64_t>{4}));
}

TEST_F(TickManagerTest, UnregisteringInsideAPassStopsThatReceiverAndTheNextOne) {
    Receiver a("a", calls), b("b", calls), c("c", calls);
    manager->Register(&a);
    manager->Register(&b);
    manager->Register(&c);
    world.Step();
    a.onTick = [&] { manager->Unregister(&a); };  // itself
    b.onTick = [&] { manager->Unregister(&c); };  // the next one
    world.Step(2);
    EXPECT_EQ(NamesIn(2), (std::vector<std::string>{"a", "b"}));
    // b's hook unregisters c a second time in this frame. By then compaction has removed c, so the
    // call finds nothing and changes nothing.
    EXPECT_EQ(NamesIn(3), (std::vector<std::string>{"b"}));
}

TEST_F(TickManagerTest, UnregisterAndRegisterInOneFrameKeepsThePlaceAndSkipsThatFrame) {
    Receiver a("a", calls), b("b", calls), c("c", calls);
    for (Receiver* r : {&a, &b, &c})
        manager->Register(r);
    world.Step();
    // b's entry is switched off and on again at position 1 before the pass reaches it. It now
    // carries frame 2 as its registration frame, so the pass skips it, and compaction finds it
    // active and keeps it.
    a.onTick = [&] {
        manager->Unregister(&b);
        manager->Register(&b);
        a.onTick = nullptr;
    };
    world.Step(2);
    EXPECT_EQ(NamesIn(2), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(NamesIn(3), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TickManagerTest, ARegistrationAfterCompactionGoesToTheEnd) {
    Receiver a("a", calls), b("b", calls), c("c", calls);
    for (Receiver* r : {&a, &b, &c})
        manager->Register(r);
    manager->Unregister(&a);
    world.Step();  // a is compacted away at the end of this pass
    // The map no longer knows a, so a new entry is appended after b and c. Registering before the
    // step above would have given a its first place back.
    manager->Register(&a);
    world.Step();
    EXPECT_EQ(NamesIn(1), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(NamesIn(2), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(TickManagerTest, AThrowingReceiverIsLoggedEachTimeAndTheOthersStillTick) {
    Receiver bad("bad", calls), good("good", calls);
    bad.onTick = [] { throw std::runtime_error("broken receiver"); };
    manager->Register(&bad);
    manager->Register(&good);
    world.Step(3);
    EXPECT_EQ(FramesOf("bad").size(), 3u);
    EXPECT_EQ(FramesOf("good").size(), 3u);
    // One log line per frame shows that an error does not remove the receiver from the list.
    EXPECT_EQ(world.LogCount("broken receiver"), 3);
}

TEST_F(TickManagerTest, ADestroyedComponentReceiverIsDroppedWithoutACall) {
    int ticks = 0;
    auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<ComponentReceiver>();
    receiver->ticks = &ticks;
    manager->Register(receiver);
    // The interval of 0 is raised to 0.001 s, so this list also calls in every frame and each
    // frame adds 2 to the count.
    manager->RegisterInterval(receiver, 0.0f, false);
    world.Step();
    EXPECT_EQ(ticks, 2);
    engine::Object::Destroy(receiver->GetGameObject());  // gone at the end of the next frame
    world.Step(3);
    // Frame 2 still ticks twice, taking the count from 2 to 4, because the object goes only at the
    // end of it. The two frames after that add nothing.
    EXPECT_EQ(ticks, 4);
}

TEST_F(TickManagerTest, NullReceiversAreIgnored) {
    manager->Register(nullptr);
    manager->RegisterLate(nullptr);
    manager->RegisterFixed(nullptr);
    manager->RegisterInterval(nullptr, 1, false);
    manager->Unregister(nullptr);
    manager->UnregisterInterval(nullptr);
    // The frame runs the passes as well, where a null entry stored by mistake would be called.
    world.Step();
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(TickManagerTest, LateAndPhysicsListsFollowTheirCallbacks) {
    Receiver r("r", calls);
    // Registered ahead of the per-frame entry on purpose: the order seen below comes from the
    // engine callbacks, not from the order of registration.
    manager->RegisterLate(&r);
    manager->Register(&r);
    world.Step();
    EXPECT_EQ(NamesIn(1), (std::vector<std::string>{"r", "r.late"}));
    EXPECT_FLOAT_EQ(calls.back().time, engine::Time::deltaTime());
}

namespace {
class TickManagerPhysicsTest : public TickManagerTest {
protected:
    TickManagerPhysicsTest() : TickManagerTest(0.04) {}  // two physics steps of 0.02 s per frame
};
}  // namespace

TEST_F(TickManagerPhysicsTest, APhysicsReceiverRegisteredInAFrameMissesThatFramesSteps) {
    Receiver a("a", calls), b("b", calls);
    manager->RegisterFixed(&a);
    world.Step();
    a.onTick = [&] {
        // Runs in the first of frame 2's two steps. The second step has the same frame number, so
        // b is skipped there and starts with both steps of frame 3.
        manager->RegisterFixed(&b);
        a.onTick = nullptr;
    };
    world.Step(2);
    EXPECT_EQ(FramesOf("a.fixed"), (std::vector<uint64_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(FramesOf("b.fixed"), (std::vector<uint64_t>{3, 3}));
    EXPECT_FLOAT_EQ(calls.back().time, 0.02f);
}

namespace {
struct IntervalCase {
    double frameStep;
    float interval;
    bool unscaled;
    float timeScale;
    int frames;
    std::vector<uint64_t> callFrames;
    // Means nothing for a case without calls, where it is never compared.
    float argument;  // of every call
};

class TickManagerIntervalTest : public TickManagerTest, public ::testing::WithParamInterface<IntervalCase> {
protected:
    // The frame step has to be known when the world is built, so it goes through the constructor.
    // GoogleTest sets the parameter before it constructs the fixture.
    TickManagerIntervalTest() : TickManagerTest(GetParam().frameStep) {}
};
}  // namespace

TEST_P(TickManagerIntervalTest, CallsOncePerIntervalWithTheAccumulatedTime) {
    const IntervalCase& c = GetParam();
    Receiver r("r", calls);
    engine::Time::SetTimeScale(c.timeScale);
    manager->RegisterInterval(&r, c.interval, c.unscaled);
    world.Step(c.frames);
    // For the case that expects no calls this is the whole test, since the loop below then has
    // nothing to visit.
    EXPECT_EQ(FramesOf("r"), c.callFrames);
    for (const Call& call : calls)
        EXPECT_NEAR(call.time, c.argument, 1e-4) << "frame " << call.frame << ": no time carried over";
}

// The tests are named Case0 to Case5 by position, so a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Intervals, TickManagerIntervalTest,
    ::testing::Values(
        // 0.1 s on scaled time: frames of 0.25 s give a call each frame with 0.25, the overshoot dropped.
        IntervalCase{0.25, 0.1f, false, 1.0f, 3, {1, 2, 3}, 0.25f},
        // Frames of 0.04 s: every third frame with about 0.12.
        IntervalCase{0.04, 0.1f, false, 1.0f, 7, {3, 6}, 0.12f},
        // Frames of 0.07 s: every second frame with 0.14; a carried-over 0.04 would call in frames 2, 3, 5.
        IntervalCase{0.07, 0.1f, false, 1.0f, 6, {2, 4, 6}, 0.14f},
        // Below the minimum the interval is 0.001 s: every frame.
        IntervalCase{1.0 / 60.0, 0.0f, false, 1.0f, 3, {1, 2, 3}, 1.0f / 60.0f},
        // Time scale 0: scaled receivers stop, unscaled ones go on.
        IntervalCase{0.04, 0.1f, false, 0.0f, 6, {}, 0.0f}, IntervalCase{0.04, 0.1f, true, 0.0f, 6, {3, 6}, 0.12f}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(TickManagerTest, RegisteringAnIntervalAgainRestartsItWithTheNewValues) {
    Receiver r("r", calls);
    manager->RegisterInterval(&r, 0.05f, false);  // three frames of 1/60 s
    world.Step(2);
    manager->RegisterInterval(&r, 0.09f, true);  // restart: the sixth frame from here reaches it
    // Up to frame 7 the new count is 5/60, about 0.083 s and short of 0.09. Had the two earlier
    // frames been kept, the sum would have reached 0.1 in frame 6, so the check also proves the
    // count was reset.
    world.Step(5);
    EXPECT_TRUE(FramesOf("r").empty()) << "the first registration would have ticked in frame 3";
    world.Step(1);
    EXPECT_EQ(FramesOf("r"), (std::vector<uint64_t>{8}));
    manager->UnregisterInterval(&r);
    // Ten frames are about 0.167 s, enough for another call if the entry were still active.
    world.Step(10);
    EXPECT_EQ(FramesOf("r").size(), 1u);
}
