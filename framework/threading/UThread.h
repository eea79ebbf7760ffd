#pragma once
// Posts callbacks that outside SDKs deliver on their own threads back to the main thread.
//
// Init runs once, before the first scene loads, and captures the main thread's queue; from then on Post hands each
// action to that queue and it runs on the main thread in the next frame. Before Init, Post runs the action at once
// on the calling thread. Post is the one operation other threads may call.
#include <atomic>
#include <functional>

namespace game {

class UThread {
public:
    UThread() = delete;

    /// Captures the main thread's queue (the engine's main-thread queue).
    static void Init();
    /// Runs `action` on the main thread, or at once when nothing was captured; a null action is ignored.
    static void Post(std::function<void()> action);
    /// True once Init has captured the main thread's queue.
    static bool HasContext() { return ctx; }

private:
    static inline std::atomic<bool> ctx{false};  // the captured context: the engine has one queue per process
};

}  // namespace game
