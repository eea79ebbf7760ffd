// What game code may do from inside engine callbacks: destroy, add, re-parent, create, raise, wait and await,
// each from the callback where it used to corrupt memory or land in the wrong frame. Every case runs in the
// sanitizer build, where a use-after-free or a leak fails it even when its own checks pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

/// A component whose callbacks run what the case gives them.
struct Hook : Component {
    // An empty function is skipped. On an active object Awake runs inside AddComponent, before a
    // case can set `onAwake`, so that hook is of use only where creation is batched, as in a scene
    // load.
    std::function<void(Hook&)> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;
    // Raised before the hook is called, so a callback that throws or destroys its object is still
    // counted.
    int starts = 0, updates = 0, lateUpdates = 0;
    void Awake() override {
        if (onAwake) onAwake(*this);
    }
    // The hook call stays the last statement, since it may destroy this component and no member
    // may be touched afterwards.
    void Start() override {
        ++starts;
        if (onStart) onStart(*this);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

// Only takes up a place in an object's component list.
struct Plain : Component {};

/// Counts frames from their very start, and runs a call from inside the input poll, where the UI's event system
/// delivers its handlers.
struct FrameCounter : EngineSystem {
    uint64_t frame = 0;
    std::function<void()> once;
    void PollInput() override {
        ++frame;
        // Empties `once` before calling it, so it runs in a single frame and the call may set a
        // new one.
        if (auto f = std::exchange(once, nullptr)) f();
    }
};

/// Notes the frames in which a routine started and resumed after waiting for the next frame.
Routine NoteNextFrame(const FrameCounter* counter, uint64_t* startedIn, uint64_t* resumedIn) {
    *startedIn = counter->frame;
    // Everything up to here belongs to the starting frame. Resuming in that frame's own update
    // phase would record the same number twice.
    co_await NextFrame{};
    *resumedIn = counter->frame;
}

// Null unless a FrameCounter was added; the test body adds one before it runs a case.
const FrameCounter* Counter(TestWorld& world) {
    return world.App().GetSystem<FrameCounter>();
}

/// A member coroutine that writes to its component after the await.
struct Awaiter : Hook {
    int afterAwait = 0;
    // The line after the await writes to a member, so resuming once the component is gone would
    // write to freed memory. BoundTo ties the wait to the component's life to prevent that.
    Task<void> WaitFor(Task<void> task) {
        co_await task.BoundTo(this);
        ++afterAwait;
    }
};

/// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameProbe {
    // Points at a flag in the test, which must outlive the coroutine frame.
    bool* destroyed;
    ~FrameProbe() { *destroyed = true; }
};

// Swallows an error from the await so that the note is taken however the wait ends, as long as the
// routine is resumed at all.
Routine AwaitThenNote(Task<void> task, const bool* scenesGone, bool* resumedAfterScenes) {
    try {
        co_await task;
    } catch (const std::exception&) {
    }
    *resumedAfterScenes = *scenesGone;
}

// The source lives in the coroutine's own frame, so nothing outside can complete the task. The
// frame waits on something it owns itself, and only the scheduler's cleanup can end it.
Routine AwaitForever(bool* frameDestroyed) {
    FrameProbe probe{frameDestroyed};
    TaskCompletionSource<void> never;
    Task<void> task = never.GetTask();
    co_await task;
}

struct Case {
    const char* name;
    std::function<void(TestWorld&)> run;
};

// Makes an object with a hook followed by `extra` plain components.
Hook* MakeHooked(const std::string& name, int extra = 0) {
    // The hook is added ahead of the plain components, so they follow it in the object's list.
    auto* go = GameObject::Create(name);
    auto* hook = go->AddComponent<Hook>();
    for (int i = 0; i < extra; ++i)
        go->AddComponent<Plain>();
    return hook;
}

// The list is built while the tests are registered, before any world exists, so engine calls
// belong inside `run`.
std::vector<Case> Cases() {
    return {
        {"DestroySiblingComponent_FromOnDisable",
         [](TestWorld&) {
             Hook* hook = MakeHooked("A");
             auto* sibling = hook->GetGameObject()->AddComponent<Hook>();
             Ref<Component> siblingRef(sibling);
             int siblingDestroyed = 0;
             sibling->onDestroy = [&](Hook&) { ++siblingDestroyed; };
             // The sibling is destroyed while its object is already being torn down, so two paths
             // reach it.
             hook->onDisable = [sibling](Hook&) { Object::DestroyImmediate(sibling); };
             Ref<GameObject> go(hook->GetGameObject());
             Object::DestroyImmediate(hook->GetGameObject());
             EXPECT_FALSE(go);
             EXPECT_FALSE(siblingRef);
             // Exactly one OnDestroy: the object's teardown must not destroy the sibling a second
             // time.
             EXPECT_EQ(siblingDestroyed, 1);
         }},
        {"AddComponent_FromOnDisableOfADestroyedObject",
         [](TestWorld& world) {
             Hook* hook = MakeHooked("A", 2);  // with its transform, a full list of four
             // Starts non-null, so the null check below proves that the callback ran and that the
             // add was refused.
             Component* added = hook;
             hook->onDisable = [&added](Hook& h) { added = h.GetGameObject()->AddComponent<Plain>(); };
             Ref<GameObject> go(hook->GetGameObject());
             Object::DestroyImmediate(hook->GetGameObject());
             EXPECT_FALSE(go);
             EXPECT_EQ(added, nullptr);
             EXPECT_TRUE(
                 world.LogContains("Cannot add a component to the game object 'A' while it is being destroyed"));
         }},
        {"ReparentChildOut_FromItsParentsDestroy",
         [](TestWorld& world) {
             auto* parent = GameObject::Create("Parent");
             Hook* child = MakeHooked("Child");
             child->GetTransform()->SetParent(parent->GetTransform());
             // Attempts to leave the hierarchy while the parent's destruction is working through
             // it.
             child->onDisable = [](Hook& h) { h.GetTransform()->SetParent(nullptr); };
             Ref<GameObject> childRef(child->GetGameObject());
             Object::DestroyImmediate(parent);
             EXPECT_FALSE(childRef);
             EXPECT_TRUE(world.LogContains("Cannot set the parent of 'Child' while it is being destroyed"));
             // A child that got away would have become a root of the active scene.
             EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0);
         }},
        {"CreateObject_FromOnDestroyOfASingleLoad",
         [](TestWorld& world) {
             Ref<GameObject> late;
             SceneManager::RegisterScene("Old", [&late](Scene&) {
                 Hook* hook = MakeHooked("Doomed");
                 // Runs while the single load is freeing "Old", when the new object has no lasting
                 // scene to belong to.
                 hook->onDestroy = [&late](Hook&) { late = GameObject::Create("Late"); };
                 return true;
             });
             SceneManager::RegisterScene("New", [](Scene&) { return true; });
             SceneManager::LoadSceneImmediate("Old");
             world.Step();
             Scene* next = SceneManager::LoadSceneImmediate("New");
             EXPECT_FALSE(late) << "an object made while its scene is freed goes with it";
             // The late object must not slip into the new scene either.
             EXPECT_EQ(next->GetRootCount(), 0);
             world.Step(2);
         }},
        {"DestroyOwnObject_FromAwake",
         [](TestWorld&) {
             auto* go = GameObject::Create("A");
             Ref<GameObject> ref(go);
             struct SelfDestroying : Component {
                 void Awake() override { Object::DestroyImmediate(GetGameObject()); }
             };
             go->AddComponent<Plain>();
             auto* added = go->AddComponent<SelfDestroying>();
             // Awake runs inside AddComponent, so the call must return null here, not a pointer to
             // the component that has just been destroyed.
             EXPECT_EQ(added, nullptr);
             EXPECT_FALSE(ref);
         }},
        {"DestroyOwnComponentThenThrow_FromStart",
         [](TestWorld& world) {
             Hook* hook = MakeHooked("A");
             hook->onStart = [](Hook& h) {
                 // The exception leaves the callback after its component is destroyed, so logging
                 // it cannot depend on the component.
                 Object::DestroyImmediate(&h);
                 throw std::runtime_error("after self-destruction");
             };
             world.Step();
             EXPECT_TRUE(world.LogContains("after self-destruction"));
         }},
        {"DestroyTheEventsOwner_FromItsHandler",
         [](TestWorld& world) {
             struct Holder : Component {
                 Event<> changed;
             };
             auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
             Hook* gone = MakeHooked("Gone");
             holder->changed.Add(gone, [] {});
             Object::DestroyImmediate(gone->GetGameObject());  // leaves a dead subscription to clean up
             int ran = 0;
             // The handler destroys the object that owns the event being raised, so Invoke has to
             // finish, dead entry included, without the event member. `holder` must not be used
             // after that call.
             holder->changed.Add([holder, &ran] {
                 ++ran;
                 Object::DestroyImmediate(holder->GetGameObject());
             });
             holder->changed.Invoke();
             EXPECT_EQ(ran, 1);
             world.Step();
         }},
        {"DestroyOwnObject_FromAwakeOfALoadedScene",
         [](TestWorld& world) {
             Hook* dup = nullptr;
             Ref<GameObject> ref;
             SceneManager::RegisterScene("Dup", [&](Scene&) {
                 dup = MakeHooked("Duplicate");
                 ref = dup->GetGameObject();
                 // A scene load creates its objects as a batch, so Awake has not run yet and this
                 // hook is set in time. Destroy only marks the object, which stays until the
                 // cleanup.
                 dup->onAwake = [](Hook& h) { Object::Destroy(h.GetGameObject()); };
                 return true;
             });
             int starts = 0, updates = 0;
             SceneManager::sceneLoaded().Add([&](Scene&, LoadSceneMode) {
                 // The object may already be gone when the event arrives, so the Ref is tested
                 // before it is used.
                 if (Hook* h = ref.Get() ? ref->GetComponent<Hook>() : nullptr) {
                     h->onStart = [&](Hook&) { ++starts; };
                     h->onUpdate = [&](Hook&) { ++updates; };
                 }
             });
             SceneManager::LoadScene("Dup");
             world.Step();  // activated at the end of this frame
             // Scenes are activated at the end of the frame, and what their creation destroyed is
             // removed right after, so the object never reaches a Start phase.
             EXPECT_FALSE(ref) << "destroyed in the frame it was loaded";
             world.Step(2);
             EXPECT_EQ(starts, 0);
             EXPECT_EQ(updates, 0);
         }},
        {"DestroyRequested_FromAnEarlierUpdateOfTheFrame",
         [](TestWorld& world) {
             Hook* first = MakeHooked("First");
             Hook* second = MakeHooked("Second");
             // -1 makes the checks fail if OnDestroy never ran to copy the counts.
             int updates = -1, lateUpdates = -1;
             // The counts are copied out here because the component cannot be read once the frame
             // has ended.
             second->onDestroy = [&](Hook& h) {
                 updates = h.updates;
                 lateUpdates = h.lateUpdates;
             };
             world.Step();
             // Relies on First updating ahead of Second. The earlier frame gave Second one Update
             // and one LateUpdate, and both counts must stay at 1.
             first->onUpdate = [second](Hook&) { Object::Destroy(second->GetGameObject()); };
             world.Step();
             EXPECT_EQ(updates, 1) << "no Update once its destruction was asked for";
             EXPECT_EQ(lateUpdates, 1);
         }},
        {"WaitNextFrame_FromStart",
         [](TestWorld& world) {
             uint64_t started = 0, resumed = 0;
             Hook* hook = MakeHooked("A");
             hook->onStart = [&](Hook& h) { h.StartRoutine(NoteNextFrame(Counter(world), &started, &resumed)); };
             world.Step(3);
             // Start runs before the update phase of the same frame, so a wait that ended at the
             // first update phase it met would give `started` itself.
             EXPECT_EQ(resumed, started + 1);
         }},
        {"WaitNextFrame_FromFixedUpdate",
         [](TestWorld& world) {
             uint64_t started = 0, resumed = 0;
             Hook* hook = MakeHooked("A");
             hook->onFixedUpdate = [&](Hook& h) {
                 // FixedUpdate runs several times in a 0.25 s frame. Frames count from 1, so
                 // `started` is non-zero after the first routine and blocks further ones.
                 if (!started) h.StartRoutine(NoteNextFrame(Counter(world), &started, &resumed));
             };
             world.Step(4);
             EXPECT_EQ(resumed, started + 1);
         }},
        {"WaitNextFrame_FromAnInputHandler",
         [](TestWorld& world) {
             uint64_t started = 0, resumed = 0;
             Hook* hook = MakeHooked("A");
             // Runs during the input poll, just after the frame number went up, with this frame's
             // update phase still to come.
             world.App().GetSystem<FrameCounter>()->once = [&] {
                 hook->StartRoutine(NoteNextFrame(Counter(world), &started, &resumed));
             };
             world.Step(3);
             EXPECT_EQ(resumed, started + 1);
         }},
        {"WaitNextFrame_FromATaskContinuation",
         [](TestWorld& world) {
             uint64_t started = 0, resumed = 0;
             Hook* hook = MakeHooked("A");
             TaskCompletionSource<void> source;
             source.GetTask().ContinueWith(hook, [&](const Task<void>&) {
                 hook->StartRoutine(NoteNextFrame(Counter(world), &started, &resumed));
             });
             // The continuation does not need a frame to be queued but runs in the main-thread
             // queue of the next one, again ahead of that frame's update phase.
             source.SetResult();
             world.Step(3);
             EXPECT_EQ(resumed, started + 1);
         }},
        {"AwaitTask_FromAMemberCoroutineWhoseComponentIsDestroyed",
         [](TestWorld& world) {
             auto* awaiter = GameObject::Create("A")->AddComponent<Awaiter>();
             TaskCompletionSource<void> source;
             Task<void> waiting = awaiter->WaitFor(source.GetTask());
             Object::DestroyImmediate(awaiter->GetGameObject());
             // Completes the task after its waiter's component is gone. `awaiter` dangles by now,
             // so only the task it returned is checked.
             source.SetResult();
             world.Step(2);
             EXPECT_TRUE(waiting.IsCanceled()) << "the dropped coroutine's task ends cancelled";
         }},
        {"AwaitTask_FromARoutineAtShutdown",
         [](TestWorld& world) {
             bool scenesGone = false, resumedAfterScenes = false;
             Hook* marker = MakeHooked("Marker");
             marker->onDestroy = [&](Hook&) { scenesGone = true; };
             // Started without an owner, so no component's destruction ends the routine; shutdown
             // has to. The delay is far longer than the single frame that runs.
             world.App().Routines().Start(AwaitThenNote(Delay(60000), &scenesGone, &resumedAfterScenes), nullptr);
             world.Step();
             world.Shutdown();
             EXPECT_TRUE(scenesGone);
             // Being resumed before the scenes go, or not at all, is accepted; game code running
             // after its objects are gone is not.
             EXPECT_FALSE(resumedAfterScenes);
         }},
        {"AwaitNeverCompletingTask_FromARoutineAtShutdown",
         [](TestWorld& world) {
             bool frameDestroyed = false;
             world.App().Routines().Start(AwaitForever(&frameDestroyed), nullptr);
             world.Step();
             world.Shutdown();
             EXPECT_TRUE(frameDestroyed) << "the routine's frame is freed, not kept by its own task";
         }},
        {"ScriptedKey_ReadInTheFrameThatReachesItsTime",
         [](TestWorld& world) {
             auto& input = world.App().GetOrAddSystem<InputSystem>();
             input.SetScript(
                 InputScript::FromJson(Json::parse(R"({"events": [{"time": 1.0, "key": "W", "down": true}]})")));
             // Stays -1 if the key press is never seen.
             double seenAt = -1;
             Hook* hook = MakeHooked("A");
             hook->onUpdate = [&](Hook&) {
                 if (Input::GetKeyDown(KeyCode::W)) seenAt = Time::realtimeSinceStartup();
             };
             // Six frames reach 1.5 s, so a press delivered one frame late would still be seen,
             // but at 1.25, and would fail the check.
             world.Step(6);
             EXPECT_NEAR(seenAt, 1.0, 1e-6);
         }},
    };
}

class CallbackHazard : public ::testing::TestWithParam<Case> {};

TEST_P(CallbackHazard, IsSafeAndTakesEffectWhenItShould) {
    // 0.25 is exact in binary, so frame times add up without rounding and a frame can land on 1.0.
    // The world is torn down after `run` has returned, so any OnDisable or OnDestroy hook that
    // captures a case's locals must have fired by then.
    TestWorld world(TestWorld::FrameStep(0.25));
    world.App().AddSystem<FrameCounter>();
    GetParam().run(world);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ActionFromCallback, CallbackHazard, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
