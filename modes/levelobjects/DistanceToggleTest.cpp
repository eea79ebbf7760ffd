// Distance switching of costly scenery: on within the distance, off beyond it plus the hysteresis, the real state
// read after each enabling, its own parents never switched, particles cleared or only stopped, nothing without a
// camera, and a check every 0.15 s.
#include "modes/levelobjects/DistanceToggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "framework/ticking/TickManager.h"

namespace game {
namespace {

using engine::Vector3;

// A bare component whose enabled flag is all the tests look at; it serves as the single target and
// as the listed behaviour.
struct Probe : engine::Component {};

// A toggle at the origin with one target of each kind, all on or all off, and a main camera on the X axis.
class DistanceToggleTest : public ::testing::Test {
protected:
    // The world member is built before this body runs, so the TickManager can be created here, and
    // it is registered before any test adds a toggle, which gets its checks from it.
    DistanceToggleTest() {
        ServiceLocator::Initialize();
        auto* ticks = engine::GameObject::Create("TickManager")->AddComponent<TickManager>();
        ServiceLocator::Current()->Register<TickManager>(*ticks);
    }
    // The order keeps the TickManager registered while the world tears its toggles down; the
    // locator is initialized afresh only after that.
    ~DistanceToggleTest() override {
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // The toggles sit at the origin, so x is also the distance the toggle measures. The returned
    // transform lets a test move the camera later.
    engine::Transform* MakeCamera(float x) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<engine::Camera>();
        go->GetTransform()->SetPosition(Vector3(x, 0, 0));
        made.push_back(go);
        return go->GetTransform();
    }
    void MakeTargets(bool on) {
        decor = engine::GameObject::Create("Decor");
        single = decor->AddComponent<Probe>();
        behaviour = engine::GameObject::Create("Spinner")->AddComponent<Probe>();
        renderer = engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>();
        object = engine::GameObject::Create("Lamp");
        particles = engine::GameObject::Create("Spray")->AddComponent<engine::ParticleSystem>();
        // At 50 a second, half a second of play gives roughly 25 particles, enough to tell a
        // cleared system from one that was only stopped.
        particles->emission.rateOverTime = 50;
        made.insert(made.end(),
                    {decor, behaviour->GetGameObject(), renderer->GetGameObject(), object, particles->GetGameObject()});
        SetTargets(on);
    }
    void SetTargets(bool on) {
        single->SetEnabled(on);
        behaviour->SetEnabled(on);
        renderer->SetEnabled(on);
        object->SetActive(on);
        // Switching off clears as well as stops: a system that still has live particles goes on
        // reporting IsPlaying, and TargetsOn would then see a mix.
        if (on)
            particles->Play();
        else
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // Every target on (true), every one off (false); a mix fails the test.
    bool TargetsOn() {
        // The single target sets the value the other four are compared with, so a mix is reported
        // for each kind that differs from it.
        const bool on = single->IsEnabled();
        EXPECT_EQ(behaviour->IsEnabled(), on);
        EXPECT_EQ(renderer->IsEnabled(), on);
        EXPECT_EQ(object->IsActiveSelf(), on);
        EXPECT_EQ(particles->IsPlaying(), on);
        return on;
    }
    // The numbers in the JSON name entries of the list at the end. `extra` is pasted in before the
    // closing brace, so it has to start with a comma, as in `, "_maxDistance": 0`. The null among
    // the behaviours makes every test that uses this helper also cover an empty slot.
    DistanceToggle* MakeToggle(const std::string& extra = "") {
        toggleObject = engine::GameObject::Create("Toggle");
        made.push_back(toggleObject);
        return TestComponents::Add<DistanceToggle>(
            *toggleObject,
            R"({"_target": 1, "_behaviourTargets": [2, null], "_rendererTargets": [3], "_gameObjectTargets": [4],
                "_particleSystemTargets": [5])" +
                extra + "}",
            {{1, single}, {2, behaviour}, {3, renderer}, {4, object}, {5, particles}});
    }
    // Destroys what the helpers made, for the next case of a table.
    void Clear() {
        // Destroyed at once rather than at the end of the frame, so that the next case does not
        // find two main cameras or the toggle of the case before.
        for (engine::GameObject* go : made)
            engine::GameObject::DestroyImmediate(go);
        made.clear();
    }
    // Enough time for at least one check.
    void Check() { world.StepSeconds(0.2); }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    engine::GameObject* decor = nullptr;
    engine::GameObject* toggleObject = nullptr;
    Probe* single = nullptr;
    Probe* behaviour = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::GameObject* object = nullptr;
    engine::ParticleSystem* particles = nullptr;
    // Holds objects, not components; the helpers add to it, and a test that builds a toggle by
    // hand has to add it itself if it calls Clear.
    std::vector<engine::GameObject*> made;
};

// Each row gets a new camera, targets and toggle, so its result depends only on the starting state
// and one distance.
TEST_F(DistanceToggleTest, SwitchesByDistanceWithHysteresis) {
    struct Case {
        const char* name;
        std::string fields;  // beyond the targets
        bool startOn;
        float distance;
        bool endOn;
    };
    // With the defaults the squared bounds are 20 * 20 = 400 and 22 * 22 = 484. A distance of 21
    // gives 441, between the two, so the starting state stays, while 21.9 gives 479.61 and is
    // still not beyond. The negative rows show why the values must be clamped before use: -4
    // squared is 16, which would take 0.5 as near, and a hysteresis of -5 would put the off bound
    // at 15, below the on bound.
    const Case cases[] = {
        {"defaults: between the bounds an on target stays on", "", true, 21, true},
        {"defaults: between the bounds an off target stays off", "", false, 21, false},
        {"defaults: within 20 it comes on", "", false, 19, true},
        {"defaults: within 22 it stays on", "", true, 21.9f, true},
        {"defaults: beyond 22 it goes off", "", true, 23, false},
        {"defaults: exactly at 20 it comes on", "", false, 20, true},
        {"distance 0: on only at the camera itself", R"(, "_maxDistance": 0)", false, 0, true},
        {"distance 0: off a hair away", R"(, "_maxDistance": 0)", false, 0.01f, false},
        {"a negative distance counts as 0", R"(, "_maxDistance": -4)", false, 0.5f, false},
        {"a negative hysteresis counts as 0: off just past 20", R"(, "_hysteresis": -5)", true, 20.05f, false},
        {"a negative hysteresis counts as 0: on at 20", R"(, "_hysteresis": -5)", true, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCamera(c.distance);
        MakeTargets(c.startOn);
        DistanceToggle* toggle = MakeToggle(c.fields);
        Check();
        EXPECT_EQ(TargetsOn(), c.endOn);
        // The toggle's own record has to agree with the targets, also in the rows where nothing
        // was switched.
        EXPECT_EQ(toggle->TargetsActive(), c.endOn);
        Clear();
    }
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(DistanceToggleTest, TheFirstCheckReadsWhicheverKindOfTargetIsOn) {
    // Beyond 22 the toggle switches off what it reads as on: one kind on is enough.
    MakeCamera(23);
    // Everything starts off and each round ends with everything off, so in each round the only
    // target that is on is the one its kind switches on.
    MakeTargets(false);
    MakeToggle();
    struct Kind {
        const char* name;
        std::function<void()> on;
    };
    const Kind kinds[] = {{"single target", [&] { single->SetEnabled(true); }},
                          {"behaviour", [&] { behaviour->SetEnabled(true); }},
                          {"renderer", [&] { renderer->SetEnabled(true); }},
                          {"object", [&] { object->SetActive(true); }},
                          {"particles", [&] { particles->Play(); }}};
    // If the reading missed a kind, the toggle would take its targets as off, see nothing to flip
    // at distance 23 and leave that one on, which TargetsOn then reports as a mix.
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        toggleObject->SetActive(false);  // re-enabling makes the next check read the targets afresh
        kind.on();
        toggleObject->SetActive(true);
        Check();
        EXPECT_FALSE(TargetsOn());
    }
}

// A toggle that trusted its state from before the pause would still believe its targets on, find
// no flip to make at a near distance and leave them dark.
TEST_F(DistanceToggleTest, AfterReEnablingItActsOnWhatTheTargetsReallyAre) {
    engine::Transform* camera = MakeCamera(5);
    MakeTargets(false);
    DistanceToggle* toggle = MakeToggle();
    Check();
    ASSERT_TRUE(TargetsOn());
    toggle->SetEnabled(false);
    SetTargets(false);  // something else switched them off meanwhile
    // The camera moves but stays within 20, so the wanted state is on both before and after the
    // pause.
    camera->SetPosition(Vector3(10, 0, 0));
    toggle->SetEnabled(true);
    Check();
    EXPECT_TRUE(TargetsOn()) << "still near: read off, so switched on again";
}

// The toggle hangs under Yard and lists it as a target next to an ordinary lamp, so one list holds
// a target that must be skipped and one that must be switched.
TEST_F(DistanceToggleTest, NeverSwitchesItsOwnParentAndWarnsOnce) {
    const std::string warning =
        "DistanceToggle on 'Toggle' cannot toggle 'Yard' because it would disable the toggle component itself.";
    engine::Transform* camera = MakeCamera(30);
    engine::GameObject* yard = engine::GameObject::Create("Yard");
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    // The lamp starts off while Yard is on. If Yard counted in the first reading, the state would
    // read as on and the lamp would not be lit at distance 3.
    lamp->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Toggle");
    // Yard is at the origin and the local position is kept, so the toggle stays at the origin and
    // the camera's x is still the distance.
    go->GetTransform()->SetParent(yard->GetTransform(), false);
    TestComponents::Add<DistanceToggle>(*go, R"({"_gameObjectTargets": [1, 2]})", {{1, yard}, {2, lamp}});

    camera->SetPosition(Vector3(3, 0, 0));
    Check();
    EXPECT_TRUE(lamp->IsActiveSelf()) << "its parent is always on, which says nothing about the lamp";
    camera->SetPosition(Vector3(30, 0, 0));
    Check();
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_TRUE(yard->IsActiveSelf());
    EXPECT_TRUE(go->IsActiveInHierarchy());
    // A second trip near and far makes the toggle pass over Yard again, which is what proves that
    // the warning is not repeated.
    camera->SetPosition(Vector3(3, 0, 0));
    Check();
    camera->SetPosition(Vector3(30, 0, 0));
    Check();
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_EQ(world.LogCount(warning), 1);
}

TEST_F(DistanceToggleTest, ParticlesAreClearedOnlyStoppedOrLeftAloneAsTheFlagsSay) {
    struct Case {
        const char* name;
        const char* fields;
        bool playing;
        bool emptied;
    };
    // The default row stops and empties the system, the second stops emission but lets live
    // particles finish, and the third does not touch playback at all.
    const Case cases[] = {
        {"cleared", "", false, true},
        {"only stopped", R"(, "_clearParticlesOnDisable": false)", false, false},
        {"left alone", R"(, "_controlParticlePlayback": false)", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* camera = MakeCamera(2);
        MakeTargets(true);
        // Built by hand because this toggle has the particle system as its only target; MakeToggle
        // would add all five kinds.
        toggleObject = engine::GameObject::Create("Toggle");
        made.push_back(toggleObject);
        TestComponents::Add<DistanceToggle>(
            *toggleObject, std::string(R"({"_particleSystemTargets": [1])") + c.fields + "}", {{1, particles}});
        // Lets particles build up while the camera is near; with none alive, cleared and only
        // stopped would look the same.
        world.StepSeconds(0.5);
        ASSERT_GT(particles->GetParticleCount(), 0);
        camera->SetPosition(Vector3(40, 0, 0));
        Check();
        // The expected values work out as false for cleared, true for only stopped (not emptied)
        // and true for left alone.
        EXPECT_EQ(particles->IsPlaying(), c.playing || !c.emptied);  // only stopped: alive until the last dies
        EXPECT_EQ(particles->IsEmitting(), c.playing);
        EXPECT_EQ(particles->GetParticleCount() == 0, c.emptied);
        // The first two rows have to be started again here, while the third has been emitting all
        // along.
        camera->SetPosition(Vector3(2, 0, 0));
        Check();
        EXPECT_TRUE(particles->IsEmitting()) << "near again, it plays";
        Clear();
    }
}

TEST_F(DistanceToggleTest, WithoutACameraNothingHappensUntilOneExists) {
    MakeTargets(true);
    MakeToggle();
    // Two seconds hold about 13 checks, 2 / 0.15, and none of them may switch a target or log an
    // error.
    world.StepSeconds(2);
    EXPECT_TRUE(TargetsOn());
    // The camera appears long after the toggle started, so a lookup made only once at the start
    // would miss it.
    MakeCamera(50);
    Check();
    EXPECT_FALSE(TargetsOn());
    EXPECT_TRUE(world.Errors().empty());
}

// Flips are counted as a measure of checks, which works only while every check finds the camera on
// the side that contradicts the current state.
TEST_F(DistanceToggleTest, ChecksAboutSixPointSevenTimesASecond) {
    // The camera jumps to the other side of the bounds after every flip, so every check flips.
    engine::Transform* camera = MakeCamera(50);
    MakeTargets(true);
    DistanceToggle* toggle = MakeToggle();
    int flips = 0;
    bool last = true;
    const double start = engine::Time::time();
    while (engine::Time::time() - start < 30) {
        world.Step();
        // Looked at after every frame, so a flip is counted in the frame it happens and before the
        // camera is moved again.
        if (toggle->TargetsActive() != last) {
            ++flips;
            last = toggle->TargetsActive();
        }
        // While the targets are on the camera waits at 50, beyond 22; while they are off it waits
        // at 1, within 20.
        camera->SetPosition(Vector3(last ? 50.0f : 1.0f, 0, 0));
    }
    const double perSecond = flips / 30.0;
    // The ideal is 1 / 0.15 = 6.67 a second, or 200 flips in 30 seconds. The lower bound allows
    // for checks that wait for the next frame; the upper one leaves room for about one flip more.
    EXPECT_GE(perSecond, 6.0);
    EXPECT_LE(perSecond, 1 / DistanceToggle::TickInterval + 0.05);
}

}  // namespace
}  // namespace game
