// Task continuations: inline when complete, posted to the next frame in order otherwise.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

Task<int> Forward(Task<int> inner, std::vector<std::string>* log, std::string name) {
    log->push_back(name + ".before");
    int v = co_await inner;
    log->push_back(name + ".after");
    co_return v + 1;
}

Task<void> Fails() {
    throw std::runtime_error("inner failure");
    co_return;
}

Task<int> AfterDelay(double ms) {
    co_await Delay(ms);
    co_return 7;
}

struct Waiter : Component {
    std::vector<std::string> log;
    Routine AwaitTask(Task<int> t) {
        int v = co_await t;
        log.push_back("got " + std::to_string(v));
    }
};

}  // namespace

TEST(TaskTest, AwaitingACompletedTaskGoesOnInTheSameCall) {
    TestWorld world;
    std::vector<std::string> log;
    auto t = Forward(Task<int>::FromResult(1), &log, "a");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "a.after"}));
}

TEST(TaskTest, CompletingAPendingTaskPostsWaitersToTheNextFrameInOrder) {
    TestWorld world;
    std::vector<std::string> log;
    TaskCompletionSource<int> source;
    auto a = Forward(source.GetTask(), &log, "a");
    auto b = Forward(source.GetTask(), &log, "b");
    source.SetResult(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "b.before"}));  // never inside the completing call
    EXPECT_FALSE(a.IsCompleted());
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
    std::optional<TaskCompletionSource<int>> source(std::in_place);
    auto pending = source->GetTask();
    source.reset();  // a dropped promise cancels instead of hanging its waiters forever
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_THROW(pending.Result(), OperationCanceledError);
}

TEST(TaskTest, DelayFollowsTheEngineClockAndResumesOnTheMainThread) {
    TestWorld world;
    auto t = AfterDelay(2000);
    world.StepSeconds(1.9);
    EXPECT_FALSE(t.IsCompleted());
    world.StepSeconds(0.2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 7);
}

TEST(TaskTest, ShutdownCancelsPendingDelays) {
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
    Object::DestroyImmediate(other);
    source.SetResult(5);
    world.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"got 5"}));
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(unbound, 1);
}

TEST(TaskTest, APostFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    TestWorld world;
    std::thread::id seen;
    std::thread([&] { MainThreadQueue::Post([&] { seen = std::this_thread::get_id(); }); }).join();
    EXPECT_TRUE(seen == std::thread::id());
    world.Step();
    EXPECT_TRUE(seen == std::this_thread::get_id());
}
