/*
 * Collects callbacks from other threads in a mutex-guarded list and runs them in batches on the
 * thread that calls Drain. The lock covers only the list, not the callbacks, so a callback may
 * post again without deadlocking. The main thread's id is kept apart in an atomic, readable
 * without the lock.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::vector<std::function<void()>> running;
};
Queue& TheQueue() {
    static Queue q;
    return q;
}
std::atomic<std::thread::id>& MainThread() {
    static std::atomic<std::thread::id> id{};
    return id;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> callback) {
    if (!callback) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(callback));
}

size_t MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.items.empty()) return 0;
        batch.swap(q.items);
    }
    for (auto& cb : batch) {
        // Caught per callback, so one that throws doesn't keep the rest of the batch from running;
        // it still counts in the result.
        try {
            cb();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Unknown exception in a main-thread callback");
        }
    }
    return batch.size();
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    // Declared before the lock and so destroyed after it is released: destructors of captured
    // values may call Post.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(q.mutex);
    dropped.swap(q.items);
}

size_t MainThreadQueue::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void MainThreadQueue::SetMainThread() {
    MainThread().store(std::this_thread::get_id());
}

bool MainThreadQueue::IsMainThread() {
    const std::thread::id main = MainThread().load();
    // A default-constructed id means that no main thread has been recorded yet.
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

}  // namespace engine
