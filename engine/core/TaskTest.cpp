// Task continuations: inline when complete, posted to the next frame in order otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The first entry is logged inside the call, because tasks start eagerly; the second only once the
// await goes on. The added 1 shows that the result passed through this coroutine. The log must
// outlive the frame, which keeps only the pointer.
Task<int> Forward(Task<int> inner, std::vector<std::string>* log, std::string name) {
    log->push_back(name + ".before");
    int v = co_await inner;
    log->push_back(name + ".after");
    co_return v + 1;
}

Task<void> Fails() {
    throw std::runtime_error("inner failure");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself instead of being stored in the task.
    co_return;
}

Task<int> AfterDelay(double ms) {
    co_await Delay(ms);
    co_return 7;
}

// Awaits without an owner, and also serves as a host for routines that are bound to some other
// owner.
struct Waiter : Component {
    std::vector<std::string> log;
    Routine AwaitTask(Task<int> t) {
        int v = co_await t;
        log.push_back("got " + std::to_string(v));
    }
};

/// An owner that is not an engine object, with the coroutines a service would run.
struct Service {
    std::vector<std::string> log;
    Task<int> Forward(Task<int> t) {
        int v = co_await t.BoundTo(lifetime);
        // Touches a member after the await, which is valid only because the bound await drops the
        // frame once the lifetime has ended.
        log.push_back("got " + std::to_string(v));
        co_return v;
    }
    Routine AwaitTask(Task<int> t) {
        int v = co_await t.BoundTo(lifetime);
        log.push_back("got " + std::to_string(v));
    }
    // Declared last, so it is destroyed first, while the log still exists.
    Lifetime lifetime;
};

// Hides the base AwaitTask with one bound to this component, so destroying the component drops the
// coroutine even when another component hosts it.
struct BoundWaiter : Waiter {
    Task<int> Forward(Task<int> t) {
        int v = co_await t.BoundTo(this);
        log.push_back("got " + std::to_string(v));
        co_return v;
    }
    Routine AwaitTask(Task<int> t) {
        int v = co_await t.BoundTo(this);
        log.push_back("got " + std::to_string(v));
    }
};

}  // namespace

TEST(TaskTest, AwaitingACompletedTaskGoesOnInTheSameCall) {
    TestWorld world;
    std::vector<std::string> log;
    // The awaited task is complete before the call, so await_ready is true, nothing is posted and
    // no frame step is needed.
    auto t = Forward(Task<int>::FromResult(1), &log, "a");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "a.after"}));
}

TEST(TaskTest, CompletingAPendingTaskPostsWaitersToTheNextFrameInOrder) {
    TestWorld world;
    std::vector<std::string> log;
    TaskCompletionSource<int> source;
    // Both coroutines suspend on the same task state, and its waiter list keeps them in the order
    // a, b.
    auto a = Forward(source.GetTask(), &log, "a");
    auto b = Forward(source.GetTask(), &log, "b");
    source.SetResult(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "b.before"}));  // never inside the completing call
    EXPECT_FALSE(a.IsCompleted());
    // The step drains the queue. Each resumed coroutine adds 1 to the 10 and completes its own
    // task.
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "b.before", "a.after", "b.after"}));
    EXPECT_EQ(a.Result(), 11);
    EXPECT_EQ(b.Result(), 11);
}

TEST(TaskTest, ErrorsKeepTheInnerErrorAndCancellationIsItsOwnState) {
    TestWorld world;
    auto failed = Fails();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    // The optional lets the test destroy the only source at a chosen moment. The task shares the
    // state but not the holder, so it does not keep the source alive.
    std::optional<TaskCompletionSource<int>> source(std::in_place);
    auto pending = source->GetTask();
    source.reset();  // a dropped promise cancels instead of hanging its waiters forever
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_THROW(pending.Result(), OperationCanceledError);
}

TEST(TaskTest, DelayFollowsTheEngineClockAndResumesOnTheMainThread) {
    TestWorld world;
    auto t = AfterDelay(2000);
    // The delay is due at 2.0 seconds: 1.9 falls short, and the next 0.2 passes it. That second
    // stretch must also run the posted continuation that completes the outer task.
    world.StepSeconds(1.9);
    EXPECT_FALSE(t.IsCompleted());
    world.StepSeconds(0.2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 7);
}

TEST(TaskTest, ShutdownCancelsPendingDelays) {
    // Declared outside the block so that it can be read after the world is gone. A cancellation
    // rethrown by the await inside the coroutine is stored as Canceled, not Faulted.
    Task<int> t;
    {
        TestWorld world;
        t = AfterDelay(60000);
    }
    EXPECT_TRUE(t.IsCanceled());
}

TEST(TaskTest, RoutinesAwaitTasksAndContinuationsOfDestroyedOwnersAreSkipped) {
    TestWorld world;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    TaskCompletionSource<int> source;
    w->StartRoutine(w->AwaitTask(source.GetTask()));
    int bound = 0, unbound = 0;
    auto* other = GameObject::Create("Other");
    source.GetTask().ContinueWith(other, [&](const Task<int>&) { ++bound; });
    source.GetTask().ContinueWith([&](const Task<int>&) { ++unbound; });
    // The owner is gone before the source completes. Its callback is still posted, but finds the
    // owner dead when it runs and does nothing.
    Object::DestroyImmediate(other);
    source.SetResult(5);
    world.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"got 5"}));
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(unbound, 1);
}

TEST(TaskTest, OwnerBoundAwaitsResumeWhileTheOwnerLivesAndAreDroppedOnceItIsGone) {
    // One combination of owner kind, coroutine kind and owner fate. Rows with a living owner are
    // all task rows, which is why the final checks can read the forwarded result.
    struct Case {
        const char* name;
        bool componentOwner;  // else a Lifetime
        bool routine;         // else a task coroutine
        bool ownerGone;
    };
    for (Case c :
         {Case{"component, task, alive", true, false, false}, Case{"component, task, gone", true, false, true},
          Case{"component, routine, gone", true, true, true}, Case{"lifetime, task, alive", false, false, false},
          Case{"lifetime, task, gone", false, false, true}, Case{"lifetime, routine, gone", false, true, true}}) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        TaskCompletionSource<int> source;
        std::vector<std::string> log;
        Task<int> forwarded;
        // Stays a default handle in task rows, where it must also report that nothing is running.
        RoutineHandle routine;
        // The routine's host outlives the owner it is bound to, so only the bound await can stop it.
        auto* host = GameObject::Create("Host")->AddComponent<Waiter>();
        if (c.componentOwner) {
            auto* owner = GameObject::Create("Owner")->AddComponent<BoundWaiter>();
            if (c.routine)
                routine = host->StartRoutine(owner->AwaitTask(source.GetTask()));
            else
                forwarded = owner->Forward(source.GetTask());
            source.SetResult(3);  // pending until the next frame; the owner goes first
            if (c.ownerGone)
                Object::DestroyImmediate(owner->GetGameObject());
            else
                world.Step();
            // Copied out because the owner may not be read once destroyed, and the Service ends
            // with its block.
            if (!c.ownerGone) log = owner->log;
        } else {
            std::optional<Service> owner(std::in_place);
            if (c.routine)
                routine = host->StartRoutine(owner->AwaitTask(source.GetTask()));
            else
                forwarded = owner->Forward(source.GetTask());
            source.SetResult(3);
            if (c.ownerGone)
                owner.reset();
            else
                world.Step();
            if (!c.ownerGone) log = owner->log;
        }
        // Runs the waiter posted by the completion, now that the owner is gone. For a living owner
        // it already ran in the earlier step.
        world.Step();
        if (c.ownerGone) {
            EXPECT_FALSE(routine.IsRunning());
            if (!c.routine) {
                // Destroying the suspended frame runs its promise's destructor, which cancels the
                // unfinished task.
                EXPECT_TRUE(forwarded.IsCanceled());
            }
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"got 3"}));
            EXPECT_EQ(forwarded.Result(), 3);
        }
    }
}

TEST(TaskTest, ContinuationsBoundToALifetimeAreSkippedOnceItEnds) {
    TestWorld world;
    TaskCompletionSource<int> source;
    int kept = 0, dropped = 0;
    Lifetime alive, ended;
    source.GetTask().ContinueWith(alive, [&](const Task<int>&) { ++kept; });
    source.GetTask().ContinueWith(ended, [&](const Task<int>&) { ++dropped; });
    // Ends the lifetime explicitly while its object is still in scope; both callbacks are
    // registered by then, and the check happens when they run.
    ended.End();
    source.SetResult(1);
    world.Step();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(TaskTest, CompletingATaskOffTheMainThreadIsCaughtInCheckedBuilds) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    // This style runs the test body in a freshly started process, which suits a test that creates
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestWorld world;
            TaskCompletionSource<int> source;
            std::thread([&] { source.TrySetResult(1); }).join();
        },
        "A task completed off the main thread");
#else
    GTEST_SKIP() << "checked in debug and sanitizer builds only";
#endif
}

TEST(TaskTest, APostFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    TestWorld world;
    std::thread::id seen;
    // Joining first guarantees that the post has been made and that no other thread can touch the
    // variable when it is read.
    std::thread([&] { MainThreadQueue::Post([&] { seen = std::this_thread::get_id(); }); }).join();
    // A default id means that the posted function has not run yet, neither on the posting thread
    // nor here.
    EXPECT_TRUE(seen == std::thread::id());
    world.Step();
    EXPECT_TRUE(seen == std::this_thread::get_id());
}
