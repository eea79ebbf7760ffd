#pragma once
// Posts callbacks that outside SDKs deliver on their own threads (ads, attribution) back to the main thread.
//
// Init runs once, before the first scene loads, and captures the main thread's queue (the engine has one per
// process). Post hands each action to that queue, from any thread; it runs on the main thread in the next frame,
// in posting order. A callback posted before Init, or before the application exists, waits in the same queue for
// the first frame: it never runs on the SDK's thread, where it would race the game.
#include <atomic>
#include <functional>

namespace game {

class UThread {
public:
    UThread() = delete;

    /// Captures the main thread's queue.
    static void Init();
    /// Queues `action` for the main thread; a null action is ignored. Any thread.
    static void Post(std::function<void()> action);
    /// True once Init has captured the main thread's queue.
    static bool HasContext() { return ctx; }

private:
    static inline std::atomic<bool> ctx{false};  // the captured context, once per process
};

}  // namespace game
