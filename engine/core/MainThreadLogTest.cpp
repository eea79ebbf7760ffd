// The log notification of the main thread: what a worker writes waits for the main thread's queue, with its type.
#include "engine/core/MainThreadLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

TEST(MainThreadLogTest, AWorkersMessageArrivesOnTheMainThreadWithItsTypeAndARemovedListenerHearsNothing) {
    MainThreadQueue::SetMainThread();
    // Runs callbacks left over from earlier tests, so the counts below see this test's messages
    // alone.
    MainThreadQueue::Drain();
    std::vector<std::pair<LogType, std::string>> heard;
    std::vector<bool> onMain;
    int id = MainThreadLog::AddListener([&](const LogEntry& e) {
        heard.emplace_back(e.type, e.message);
        onMain.push_back(MainThreadQueue::IsMainThread());
    });
    Debug::LogWarning("here");
    std::thread([] {
        Debug::LogError("there");
        Debug::LogAssertion("failed");
    }).join();
    // Only "here" has arrived: it was logged on the recorded main thread and skipped the queue.
    EXPECT_EQ(heard.size(), 1u) << "the worker's messages wait for the queue";
    MainThreadQueue::Drain();
    EXPECT_EQ(heard, (std::vector<std::pair<LogType, std::string>>{
                         {LogType::Warning, "here"}, {LogType::Error, "there"}, {LogType::Assert, "failed"}}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));

    // "late" is queued while the listener is still registered. Delivery looks the listeners up
    // when the queue drains, after the removal, so the size stays at 3.
    std::thread([] { Debug::Log("late"); }).join();
    MainThreadLog::RemoveListener(id);
    MainThreadQueue::Drain();
    // Covers the direct path too: the sink is still installed, but no longer finds this listener.
    Debug::Log("after");
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace engine
