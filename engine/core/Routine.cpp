/*
 * Drives coroutines from wait to wait. Start runs the body up to its first suspension; an
 * awaitable then files an entry in the list for its kind of wait, and a Run phase or a completed
 * task resumes the routine. Every wait raises the core's waitSerial, so a wake-up carrying an
 * older serial is ignored. A host component shares ownership of its routines, and a routine whose
 * host is gone is stopped at its next wake-up.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

// Stop and Resume empty `root` when they destroy the coroutine, so this acts only on one that
// never got that far.
detail::RoutineCore::~RoutineCore() {
    if (root) root.destroy();
}

struct RoutineScheduler::Impl {
    // One pending wait. `frame` is when the wait began, `due` matters to the two timed lists, and
    // `condition` to the condition list.
    struct Entry {
        std::shared_ptr<detail::RoutineCore> core;
        uint32_t serial = 0;
        uint64_t frame = 0;
        double due = 0;
        std::function<bool()> condition;
    };
    std::vector<Entry> frame, seconds, realtime, condition, physics, endOfFrame;
    std::vector<Entry> scratch;
    // Routines awaiting a task: the task's waiter holds them weakly, so a task that never completes keeps nothing.
    std::unordered_map<detail::RoutineCore*, std::shared_ptr<detail::RoutineCore>> onTask;

    std::vector<Entry>& List(WaitKind kind) {
        switch (kind) {
            case WaitKind::Frame:
                return frame;
            case WaitKind::Seconds:
                return seconds;
            case WaitKind::Realtime:
                return realtime;
            case WaitKind::Condition:
                return condition;
            case WaitKind::Physics:
                return physics;
            case WaitKind::EndOfFrame:
                return endOfFrame;
        }
        return frame;
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}
RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineScheduler& RoutineScheduler::Current() {
    return Application::Require().Routines();
}

void RoutineScheduler::DetachFromHost(detail::RoutineCore& core) {
    if (!core.hasHost) return;
    // Start takes core.host from a Component, which is what makes this cast valid. The erase may
    // drop the last owner of the core, so callers hold their own shared pointer.
    if (auto* host = static_cast<Component*>(ObjectStore::Resolve(core.host))) {
        auto& list = host->routines_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &core; });
        if (it != list.end()) list.erase(it);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine) return {};
    auto core = std::make_shared<detail::RoutineCore>();
    core->root = routine.Release();
    core->root.promise().core = core.get();
    core->leaf = core->root;
    if (host) {
        core->host = host->GetObjectId();
        core->hasHost = true;
        // Listed before the first Resume, because a routine that finishes without waiting must be
        // found here to be detached again.
        host->routines_.push_back(core);
    }
    RoutineHandle handle{core};
    // Runs the first step inside the call; without a host, `handle` and the entry of the first
    // wait are what keep the core alive afterwards.
    Resume(*core, core->waitSerial);
    return handle;
}

void RoutineScheduler::Stop(detail::RoutineCore& core) {
    if (!core.Alive()) return;
    // Entries in the wait lists are not removed here. The phases skip them later, and until then
    // WaitingCount still includes them.
    core.stopped = true;
    auto keep = core.shared_from_this();  // the host list may hold the last owner
    DetachFromHost(core);
    impl_->onTask.erase(&core);
    // A coroutine can't be destroyed while it executes. When a routine stops itself, Resume sees
    // the flag once the step returns and destroys it there.
    if (!core.running && core.root) {
        auto root = std::exchange(core.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Resume(detail::RoutineCore& core, uint32_t serial) {
    // Turns away wake-ups for finished or stopped routines and for waits that are already over.
    if (!core.Alive() || serial != core.waitSerial) return;
    if (core.hasHost && !ObjectStore::Resolve(core.host)) {
        Stop(core);
        return;
    }
    // The step may drop every other owner, for instance by destroying the host, and `core` is
    // still used below.
    auto keep = core.shared_from_this();
    core.running = true;
    // The leaf is the coroutine that suspended last, as recorded by Wait or SuspendOnTask; it need
    // not be the root.
    core.leaf.resume();
    core.running = false;
    if (core.stopped) {
        if (core.root) std::exchange(core.root, {}).destroy();
        return;
    }
    if (core.root.done()) {
        core.finished = true;
        // Copied out first, because the promise dies with the coroutine destroyed below.
        std::exception_ptr error = core.root.promise().error;
        DetachFromHost(core);
        std::exchange(core.root, {}).destroy();
        if (error) Debug::LogException(error, static_cast<Component*>(ObjectStore::Resolve(core.host)));
    }
}

void RoutineScheduler::Wait(std::coroutine_handle<detail::RoutinePromise> h, WaitKind kind, double due,
                            std::function<bool()> condition) {
    detail::RoutineCore* core = h.promise().core;
    core->leaf = h;
    // If this raises the serial from 4 to 5, only a wake-up carrying 5 resumes the routine; one
    // left from the earlier wait does nothing.
    uint32_t serial = ++core->waitSerial;
    // The frame of the wait is the one running now: "next frame" means a later one, whatever the phase.
    Application* app = Application::Current();
    const uint64_t now = app ? app->GetTime().frameCount : 0;
    impl_->List(kind).push_back(Impl::Entry{core->shared_from_this(), serial, now, due, std::move(condition)});
}

std::function<void()> RoutineScheduler::SuspendOnTask(std::coroutine_handle<detail::RoutinePromise> h, OwnerRef owner) {
    detail::RoutineCore* core = h.promise().core;
    core->leaf = h;
    const uint32_t serial = ++core->waitSerial;
    auto shared = core->shared_from_this();
    // Keeps the routine alive while it waits on the task, since the returned callback holds only a
    // weak pointer.
    impl_->onTask[core] = shared;
    std::weak_ptr<detail::RoutineCore> weak = shared;
    return [weak, serial, owner] {
        auto core = weak.lock();
        if (!core || !Application::Current()) return;
        RoutineScheduler& scheduler = Application::Current()->Routines();
        if (serial != core->waitSerial || !core->Alive()) return;
        // The local shared pointer keeps the core valid after this entry goes. It must go before
        // Resume, which may register a new task wait under the same key.
        scheduler.impl_->onTask.erase(core.get());
        // If the owner died in the meantime the routine is ended, so the code after the await does
        // not run.
        if (!owner.IsAlive())
            scheduler.Stop(*core);
        else
            scheduler.Resume(*core, serial);
    };
}

void RoutineScheduler::RunUpdatePhase(uint64_t frame, double time, double realtime) {
    // Each list is taken whole; what a resumed step waits on again lands in a fresh list for a later pass.
    auto run = [&](std::vector<Impl::Entry>& list, auto ready) {
        if (list.empty()) return;
        std::vector<Impl::Entry>& taken = impl_->scratch;
        taken.swap(list);  // the list keeps the scratch's capacity, so no allocation per frame
        for (auto& e : taken) {
            if (!e.core->Alive() || e.serial != e.core->waitSerial) continue;
            // A wait begun in frame 10 is kept by a pass for frame 10 and can resume from 11 on,
            // even if its time is already due. Conditions are likewise not evaluated in the frame
            // where the wait began.
            if (e.frame < frame && ready(e))
                Resume(*e.core, e.serial);
            else
                list.push_back(std::move(e));
        }
        taken.clear();
    };
    run(impl_->frame, [](const Impl::Entry&) { return true; });
    run(impl_->seconds, [&](const Impl::Entry& e) { return time >= e.due; });
    run(impl_->realtime, [&](const Impl::Entry& e) { return realtime >= e.due; });
    run(impl_->condition, [](const Impl::Entry& e) {
        try {
            return e.condition();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
            // Counts as met, so the routine goes on instead of throwing and logging again every
            // frame.
            return true;
        }
    });
}

void RoutineScheduler::RunPhysicsStepPhase() {
    if (impl_->physics.empty()) return;
    // Swapped out before resuming, so a routine that waits for another physics step joins the
    // emptied list and runs in the next step, not in this loop.
    std::vector<Impl::Entry> taken;
    taken.swap(impl_->physics);
    for (auto& e : taken)
        Resume(*e.core, e.serial);
}

void RoutineScheduler::RunEndOfFramePhase() {
    if (impl_->endOfFrame.empty()) return;
    // Taken out for the same reason: a routine that loops on EndOfFrame runs once per call.
    std::vector<Impl::Entry> taken;
    taken.swap(impl_->endOfFrame);
    for (auto& e : taken)
        Resume(*e.core, e.serial);
}

void RoutineScheduler::StopAll() {
    for (auto* list :
         {&impl_->frame, &impl_->seconds, &impl_->realtime, &impl_->condition, &impl_->physics, &impl_->endOfFrame}) {
        std::vector<Impl::Entry> taken;
        // Stop destroys coroutines, whose local destructors may run arbitrary code, so the loop
        // works on a list nothing else can change.
        taken.swap(*list);
        for (auto& e : taken)
            Stop(*e.core);
    }
    // Stop erases from onTask, which would invalidate an iteration over the member itself.
    auto onTask = std::move(impl_->onTask);
    impl_->onTask.clear();
    for (auto& [raw, core] : onTask)
        Stop(*core);
}

size_t RoutineScheduler::WaitingCount() const {
    return impl_->frame.size() + impl_->seconds.size() + impl_->realtime.size() + impl_->condition.size() +
           impl_->physics.size() + impl_->endOfFrame.size() + impl_->onTask.size();
}

void NextFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Frame);
}
// The due time is fixed at suspension: 1.5 seconds awaited at time 12.0 gives 13.5, and the first
// later pass at or beyond that resumes the routine.
void WaitForSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Seconds,
                                     Application::Require().GetTime().time + seconds);
}
// Measured against the time since startup, matching the `realtime` value that the update phase
// compares.
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Realtime,
                                     Application::Require().GetTime().realtimeSinceStartup + seconds);
}
void WaitUntil::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Condition, 0, condition);
}
void WaitWhile::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    // Negated so that it can share the condition list, which resumes on true; the lambda carries
    // its own copy of the condition.
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Condition, 0, [c = condition] { return !c(); });
}
void NextPhysicsStep::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Physics);
}
void EndOfFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::EndOfFrame);
}

}  // namespace engine
