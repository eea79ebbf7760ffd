#pragma once
// Callbacks posted from any thread, run on the main thread in step 2 of the next frame, in posting order.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    /// Queues `callback` for the main thread; safe from any thread, and before the application exists.
    static void Post(std::function<void()> callback);
    /// Runs what was queued before the call (what those callbacks post waits for the next drain). Main thread only.
    /// Returns the number of callbacks run.
    static size_t Drain();
    /// Drops everything queued (application shutdown after the last drains).
    static void Clear();
    static size_t PendingCount();

    ///@name The main thread (the one that runs the application)
    /// Records the calling thread as the main thread (the application does at start).
    static void SetMainThread();
    /// True on the main thread, and on any thread before one is recorded.
    static bool IsMainThread();
};

}  // namespace engine
