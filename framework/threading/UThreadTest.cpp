// Posting from outside SDK threads back to the main thread.
#include "framework/threading/UThread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

using namespace game;

TEST(UThreadTest, CallbacksFromSeveralThreadsRunOnTheMainThreadInTheNextFrameInTheirOrder) {
    engine::testing::TestWorld world;
    UThread::Init();
    constexpr int kThreads = 4;
    constexpr int kPosts = 200;
    const std::thread::id main = std::this_thread::get_id();
    // Touched only by the posted callbacks: no lock, as on the main thread of the game.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    uint64_t lastFrame = 0;

    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < kThreads; ++t)
        sdkThreads.emplace_back([&, t] {
            // The inner lambda copies t and i because it runs after both loops have ended. The
            // vectors and counters are taken by reference and outlive the step that runs it.
            for (int i = 0; i < kPosts; ++i)
                UThread::Post([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                    lastFrame = engine::Time::frameCount();
                });
            UThread::Post(nullptr);  // ignored
        });
    // Joining first puts all 800 posts in the queue before the frame starts, and leaves no other
    // thread running while the lists are read.
    for (std::thread& thread : sdkThreads)
        thread.join();
    for (const auto& list : seen)
        EXPECT_TRUE(list.empty()) << "nothing runs on the posting threads";

    world.Step();
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(lastFrame, 1u);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), size_t(kPosts));
        // Order is checked within one thread's posts only; how the four threads interleave is left
        // open.
        for (int i = 0; i < kPosts; ++i)
            EXPECT_EQ(list[i], i);
    }
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 0u);
}

TEST(UThreadTest, APostBeforeTheGameRunsWaitsForTheFirstFrameInsteadOfRunningOnTheCallersThread) {
    bool ran = false;
    std::thread early([&] { UThread::Post([&] { ran = true; }); });
    // The posting thread has ended before any frame runs, so the queue has to own the action by
    // itself.
    early.join();
    EXPECT_FALSE(ran);

    engine::testing::TestWorld world;
    // Building the world must not run the queue; only a frame does.
    EXPECT_FALSE(ran);
    world.Step();
    EXPECT_TRUE(ran);
}
