// Posting from outside SDK threads back to the main thread.
#include "framework/threading/UThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

using namespace game;

// One test, because the captured context lasts for the process, as it does in the game. (When another test of
// the same process started the game first, the context is already captured and only the second half applies.)
TEST(UThreadTest, RunsAtOnceBeforeInitThenOnTheMainThreadInTheNextFrame) {
    engine::testing::TestWorld world;
    if (!UThread::HasContext()) {
        bool ranAtOnce = false;
        UThread::Post([&] { ranAtOnce = true; });
        EXPECT_TRUE(ranAtOnce);
    }
    UThread::Post(nullptr);  // ignored

    UThread::Init();
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> onMain{false};
    uint64_t frame = 0;
    std::thread sdk([&] {
        UThread::Post([&] {
            onMain = std::this_thread::get_id() == main;
            frame = engine::Time::frameCount();
        });
    });
    sdk.join();
    EXPECT_FALSE(onMain);
    world.Step();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(frame, 1u);
}
