#pragma once
// Frame-stepped routines as C++20 coroutines, the engine's coroutines.
//
//   Routine Spin(float seconds) { co_await WaitForSeconds(seconds); ... }
//   component->StartRoutine(Spin(2));
//
// The first step runs inside StartRoutine. Awaiting another Routine runs its first step at once, inside the
// awaiting step; the parent resumes in the phase in which the child ends, and an exception in the child is rethrown
// at the parent's co_await. An uncaught exception ends the routine and is logged once. A routine stops when its host
// object is deactivated or destroyed, or when stopped by handle; a frame is never destroyed while it runs (a routine
// that stops itself ends when its current step suspends). Routines take their arguments by value and are never
// capturing lambdas: a lambda's captures die after its first suspension.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class RoutineScheduler;
class Routine;

namespace detail {

struct RoutinePromise;

/// The running state of one started routine: its outermost frame and the frame that waits right now.
struct RoutineCore : std::enable_shared_from_this<RoutineCore> {
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<> leaf;
    ObjectId host;
    bool hasHost = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    uint32_t waitSerial = 0;  // grows at each suspension, so a stale wait entry is ignored
    ~RoutineCore();
    bool Alive() const { return !stopped && !finished; }
};

struct RoutinePromise {
    RoutineCore* core = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

/// A routine that has not been started yet, or a child being awaited. Move-only.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    explicit operator bool() const { return bool(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    ///@name Awaiting a child routine
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<detail::RoutinePromise> parent) noexcept {
        handle_.promise().core = parent.promise().core;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

/// Names a started routine, for stopping it or asking whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineCore> core) : core_(std::move(core)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const {
        auto c = core_.lock();
        return c && c->Alive();
    }
    explicit operator bool() const { return !core_.expired(); }
    std::shared_ptr<detail::RoutineCore> Lock() const { return core_.lock(); }

private:
    std::weak_ptr<detail::RoutineCore> core_;
};

///@name Awaitables for routines

/// g++ 12 destroys a temporary that owns something twice when it is written inside a co_await expression (a lambda
/// capturing a shared_ptr or a string, a braced struct holding one). Name such a value first, then await:
///   auto ready = [op] { return op->IsDone(); };
///   co_await WaitUntil(ready);
#define FW_CO_AWAIT_TEMPORARY_RULE                                                                        \
    "this lambda owns what it captures and g++ 12 would destroy it twice inside co_await: name it first " \
    "(auto ready = [..] {..}; co_await WaitUntil(ready);)"

/// Resumes in the update phase of the next frame (the original engine's `yield return null`), whichever phase it
/// was awaited in.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes after the given scaled time has passed, in the update phase.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes after the given real time has passed (unaffected by the time scale), in the update phase.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes once the condition holds, checked in the update phase of each later frame; no wait when it holds now.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    /// A lambda written inside the co_await must own nothing (capture `this` or plain pointers and values).
    template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>> &&
             std::is_invocable_r_v<bool, F&>) explicit WaitUntil(F&& c)
        : condition(std::forward<F>(c)) {
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>, FW_CO_AWAIT_TEMPORARY_RULE);
    }
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes once the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    /// A lambda written inside the co_await must own nothing (capture `this` or plain pointers and values).
    template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>> &&
             std::is_invocable_r_v<bool, F&>) explicit WaitWhile(F&& c)
        : condition(std::forward<F>(c)) {
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>, FW_CO_AWAIT_TEMPORARY_RULE);
    }
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step (the original engine's `WaitForFixedUpdate`). In a frame that takes no
/// step it waits for the next frame that does.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// The wait lists and the resume logic behind the awaitables; owned by the Application.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Starts `routine` hosted on `host` (may be null for an unhosted routine); the first step runs now.
    RoutineHandle Start(Routine routine, Component* host);
    /// Stops a routine; one that is running ends when its current step suspends.
    void Stop(detail::RoutineCore& core);
    /// Resumes a waiting routine now, if it still waits on the wait identified by `serial`.
    void Resume(detail::RoutineCore& core, uint32_t serial);

    ///@name Frame phases (called by the Application)
    void RunUpdatePhase(uint64_t frame, double time, double realtime);
    void RunPhysicsStepPhase();
    void RunEndOfFramePhase();
    /// Stops every routine, those awaiting a task too (application shutdown).
    void StopAll();
    size_t WaitingCount() const;

    ///@name Registering waits (called by the awaitables)
    enum class WaitKind { Frame, Seconds, Realtime, Condition, Physics, EndOfFrame };
    void Wait(std::coroutine_handle<detail::RoutinePromise> h, WaitKind kind, double due = 0,
              std::function<bool()> condition = {});
    /// Suspends a routine on a task; returns the task's waiter, which resumes it (or stops it when `owner` is
    /// gone). The scheduler holds the routine meanwhile, so stopping it frees the routine even if the task never
    /// completes.
    std::function<void()> SuspendOnTask(std::coroutine_handle<detail::RoutinePromise> h, OwnerRef owner);
    /// The scheduler of the running application.
    static RoutineScheduler& Current();

private:
    static void DetachFromHost(detail::RoutineCore& core);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

}  // namespace engine
