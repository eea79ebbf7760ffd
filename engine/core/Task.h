#pragma once
// Task<T>: the asynchronous result type (a value, an error with the inner error kept, or cancelled).
//
// A task coroutine starts eagerly and runs to its first real suspension inside the call. Awaiting a completed task
// goes on at once in the same call. Completing a pending task posts each waiter's continuation, in order, to the
// main-thread queue (run in step 2 of the next frame), never inside the completing call. Tasks complete on the main
// thread (debug and sanitizer builds check it); other threads post to the main-thread queue.
//
// An owner-bound await (`co_await load.BoundTo(this)`, or a Lifetime for owners that are not engine objects) drops
// the awaiting coroutine instead of resuming it once its owner is gone, so a member coroutine never runs on after its
// object. A task coroutine whose frame is dropped before it completes ends cancelled; a routine is stopped.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// Aborts with a message when called off the main thread (debug and sanitizer builds; nothing otherwise).
void CheckMainThread(const char* what);

template <class T>
struct TaskState {
    TaskStatus status = TaskStatus::Pending;
    std::optional<TaskValue<T>> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> waiters;

    bool IsDone() const { return status != TaskStatus::Pending; }
    void Finish(TaskStatus s) {
        CheckMainThread("A task completed");
        status = s;
        auto pending = std::move(waiters);
        waiters.clear();
        for (auto& w : pending)
            MainThreadQueue::Post(std::move(w));
    }
    bool TrySetValue(TaskValue<T> v) {
        if (IsDone()) return false;
        value.emplace(std::move(v));
        Finish(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetError(std::exception_ptr e) {
        if (IsDone()) return false;
        error = e;
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledError&) {
            Finish(TaskStatus::Canceled);
            return true;
        } catch (...) {
        }
        Finish(TaskStatus::Faulted);
        return true;
    }
    bool TrySetCanceled() {
        if (IsDone()) return false;
        error = std::make_exception_ptr(OperationCanceledError());
        Finish(TaskStatus::Canceled);
        return true;
    }
    /// Result or the stored error, rethrown.
    TaskValue<T>& Get() {
        if (status == TaskStatus::Succeeded) return *value;
        if (status == TaskStatus::Pending) throw InvalidOperationError("The task has not completed.");
        std::rethrow_exception(error);
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->TrySetError(std::current_exception()); }
    ~TaskPromiseBase() {
        // A frame destroyed before it finished never will: its waiters hear of it as a cancellation.
        if (state && !state->IsDone()) state->TrySetCanceled();
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class V>
    void return_value(V&& v) {
        this->state->TrySetValue(TaskValue<T>(std::forward<V>(v)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->TrySetValue(std::monostate{}); }
};

}  // namespace detail

template <class T>
class BoundTask;

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    ///@name State
    bool IsValid() const { return bool(state_); }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCompleted() const { return state_ && state_->IsDone(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    /// The error of a faulted or cancelled task (null otherwise).
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
    /// The value; rethrows the task's error; throws when still pending.
    decltype(auto) Result() const {
        Require();
        if constexpr (std::is_void_v<T>)
            state_->Get();
        else
            return (state_->Get());
    }

    ///@name Continuations (posted to the main-thread queue; at once in the next drain when already complete)
    /// Calls `callback(task)` once complete.
    void ContinueWith(std::function<void(const Task&)> callback) const {
        Require();
        auto s = state_;
        AddWaiter([s, cb = std::move(callback)] { cb(Task(s)); });
    }
    /// Same, skipped when `owner` has been destroyed by then.
    void ContinueWith(const Object* owner, std::function<void(const Task&)> callback) const {
        ContinueBound(OwnerRef(owner), std::move(callback));
    }
    /// Same, skipped when `owner` has ended by then.
    void ContinueWith(const Lifetime& owner, std::function<void(const Task&)> callback) const {
        ContinueBound(OwnerRef(owner), std::move(callback));
    }

    ///@name Awaiting (inside a Task coroutine or a Routine)
    bool await_ready() const { return !state_ || state_->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Suspend(state_, h, OwnerRef());
    }
    /// Awaits this task for `owner` (a component's `this` or a Lifetime): once the owner is gone by the time the
    /// task completes, the awaiting coroutine is dropped instead of resumed.
    BoundTask<T> BoundTo(OwnerRef owner) const;
    decltype(auto) await_resume() const {
        if (!state_) throw InvalidOperationError("Awaiting an empty task.");
        if constexpr (std::is_void_v<T>)
            state_->Get();
        else
            return T(state_->Get());
    }

    ///@name Ready-made tasks
    static Task FromResult(detail::TaskValue<T> value) {
        auto s = std::make_shared<State>();
        s->TrySetValue(std::move(value));
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->TrySetError(e);
        return Task(s);
    }
    static Task FromCanceled() {
        auto s = std::make_shared<State>();
        s->TrySetCanceled();
        return Task(s);
    }
    /// A completed Task<void>.
    static Task CompletedTask() requires std::is_void_v<T> { return FromResult(std::monostate{}); }

    const std::shared_ptr<State>& GetState() const { return state_; }

private:
    friend class BoundTask<T>;
    void Require() const {
        if (!state_) throw InvalidOperationError("The task is empty.");
    }
    void ContinueBound(OwnerRef owner, std::function<void(const Task&)> callback) const {
        Require();
        auto s = state_;
        AddWaiter([s, owner, cb = std::move(callback)] {
            if (owner.IsAlive()) cb(Task(s));
        });
    }
    template <class P>
    static void Suspend(const std::shared_ptr<State>& state, std::coroutine_handle<P> h, OwnerRef owner) {
        if constexpr (std::is_same_v<P, detail::RoutinePromise>) {
            // The scheduler keeps the routine while it waits, so stopping the host (or the app) frees it.
            state->waiters.push_back(RoutineScheduler::Current().SuspendOnTask(h, owner));
        } else if (owner.IsBound()) {
            state->waiters.push_back([h, owner] {
                if (owner.IsAlive())
                    h.resume();
                else
                    h.destroy();  // the frame's promise cancels its own task
            });
        } else {
            state->waiters.push_back([h] { h.resume(); });
        }
    }
    void AddWaiter(std::function<void()> w) const {
        if (state_->IsDone())
            MainThreadQueue::Post(std::move(w));
        else
            state_->waiters.push_back(std::move(w));
    }
    std::shared_ptr<State> state_;
};

/// An owner-bound await of a task (see Task::BoundTo).
template <class T>
class BoundTask {
public:
    BoundTask(Task<T> task, OwnerRef owner) : task_(std::move(task)), owner_(owner) {}
    bool await_ready() const { return task_.await_ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Task<T>::Suspend(task_.GetState(), h, owner_);
    }
    decltype(auto) await_resume() const { return task_.await_resume(); }

private:
    Task<T> task_;
    OwnerRef owner_;
};

template <class T>
BoundTask<T> Task<T>::BoundTo(OwnerRef owner) const {
    return BoundTask<T>(*this, owner);
}

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(this->state);
}

/// The producer side of a task (the SDK stand-ins complete their calls through it). Dropping the last copy of a
/// source whose task is still pending cancels the task, so nobody waits forever on a broken promise.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : holder_(std::make_shared<Holder>()) {}
    Task<T> GetTask() const { return Task<T>(holder_->state); }
    bool TrySetResult(detail::TaskValue<T> value) const { return holder_->state->TrySetValue(std::move(value)); }
    void SetResult(detail::TaskValue<T> value) const {
        if (!TrySetResult(std::move(value))) throw InvalidOperationError("The task was already completed.");
    }
    void SetResult() const requires std::is_void_v<T> { SetResult(std::monostate{}); }
    bool TrySetException(std::exception_ptr e) const { return holder_->state->TrySetError(e); }
    void SetException(std::exception_ptr e) const {
        if (!TrySetException(e)) throw InvalidOperationError("The task was already completed.");
    }
    bool TrySetCanceled() const { return holder_->state->TrySetCanceled(); }

private:
    struct Holder {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        ~Holder() {
            if (!state->IsDone()) state->TrySetCanceled();
        }
    };
    std::shared_ptr<Holder> holder_;
};

/// A task that completes after `milliseconds` of real time on the engine's clock; awaiting it resumes on the
/// main thread. Shutting the application down cancels it.
Task<void> Delay(double milliseconds);

}  // namespace engine
