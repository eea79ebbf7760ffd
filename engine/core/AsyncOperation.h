#pragma once
// Progress of an engine operation that spans frames (scene loads, asset loads). Awaitable in routines: the waiter
// resumes on the first routine pass after the operation is done.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

/// Always created with std::make_shared (awaiting keeps it alive).
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done_; }
    /// 0..1; a scene load holds at 0.9 while its activation is not allowed.
    float GetProgress() const { return progress_; }
    bool GetAllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    int GetPriority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    /// Raised once when the operation completes (subscribers added afterwards are not called).
    Event<AsyncOperation&> completed;

    /// Internal: moves the progress / completes the operation.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1;
        completed.Invoke(*this);
    }

    ///@name Awaiting in a routine: `co_await *operation;`
    bool await_ready() const { return done_; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
        auto self = shared_from_this();
        RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Condition, 0, [self] { return self->done_; });
    }
    void await_resume() const noexcept {}

private:
    bool done_ = false;
    float progress_ = 0;
    bool allowSceneActivation_ = true;
    int priority_ = 0;
};

}  // namespace engine
