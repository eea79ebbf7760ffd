/*
 * Lets one popup at a time hold the screen, by moving requests through waiting, granted and
 * acknowledged. RequestShow queues a request and opens a decision window; when that ends, Decide
 * grants the best request and starts its acknowledgement timer. AckStart makes the request
 * `_current`, which blocks further windows until Complete. Complete, Cancel and AckTimeout remove
 * a request and open the next window if others wait. `_queue` holds every live request, `_byKey`
 * finds the same ones by key.
 */
#include "framework/popups/PopupArbiter.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "framework/startup/UpdateContext.h"

namespace game {

namespace {

// Narrowing to float can make two close times equal; the id then settles the order in Decide.
float RealNow() {
    return float(engine::Time::realtimeSinceStartup());
}

}  // namespace

PopupArbiter::PopupArbiter(UpdateContext& updateContext) : _updateContext(&updateContext) {}

PopupArbiter::~PopupArbiter() {
    // Without an application its routines are gone already (and the object store may be, at exit).
    if (!engine::Application::Current()) return;
    if (UpdateContext* context = _updateContext.Get())
        for (const engine::RoutineHandle& routine : _routines)
            context->StopRoutine(routine);
}

void PopupArbiter::Initialize() {
    onInitialized.Invoke();
}

int PopupArbiter::RequestShow(const std::string& key, int priority, std::function<void(PopupLease)> onGranted) {
    if (key.empty()) throw engine::ArgumentError("key is null or empty", "key");
    if (!onGranted) throw engine::ArgumentNullError("onGranted");

    // A repeated request can raise its priority but not lower it: a key waiting at 5 stays at 5
    // when asked with 3 and goes to 8 when asked with 8. Its enqueue time is kept, so it does not
    // lose its place.
    if (auto it = _byKey.find(key); it != _byKey.end()) {
        Req& live = *it->second;
        live.BasePriority = std::max(live.BasePriority, priority);
        live.OnGranted = std::move(onGranted);
        return live.Id;
    }
    auto request = std::make_shared<Req>();
    request->Id = ++_idSeq;
    request->Key = key;
    request->BasePriority = priority;
    request->EnqueueTime = RealNow();
    request->OnGranted = std::move(onGranted);
    _byKey[key] = request;
    _queue.push_back(request);
    OpenDecisionWindowIfNeeded();
    return request->Id;
}

void PopupArbiter::AckStart(PopupLease lease) {
    if (!lease.IsValid()) return;
    const std::shared_ptr<Req> request = FindLive(lease.RequestId);
    // A lease that has timed out is no longer in the queue, so a late acknowledgement ends here
    // and cannot take the screen.
    if (!request || !request->Granted || request->Acked) return;
    request->Acked = true;
    _current = request;
}

void PopupArbiter::Complete(PopupLease lease) {
    if (!lease.IsValid() || !_current || _current->Id != lease.RequestId) return;
    // Taken out of `_current` first, because no window opens while that is set.
    const std::shared_ptr<Req> done = std::move(_current);
    _current.reset();
    Remove(done);
    OpenDecisionWindowIfNeeded();
}

void PopupArbiter::Cancel(int requestId) {
    const std::shared_ptr<Req> request = FindLive(requestId);
    // Once acknowledged, a request can only leave through Complete.
    if (!request || request->Acked) return;
    const bool wasGranted = request->Granted;
    Remove(request);
    // A request that was merely waiting blocked nobody, so only a withdrawn grant calls for a new
    // window.
    if (wasGranted && !_current) OpenDecisionWindowIfNeeded();
}

std::shared_ptr<PopupArbiter::Req> PopupArbiter::FindLive(int requestId) const {
    for (const std::shared_ptr<Req>& request : _queue)
        if (request->Id == requestId) return request;
    return nullptr;
}

// Callers pass their own shared_ptr and not a reference into `_queue`, since std::erase moves the
// elements while it compares them with `request`.
void PopupArbiter::Remove(const std::shared_ptr<Req>& request) {
    if (auto it = _byKey.find(request->Key); it != _byKey.end() && it->second == request) _byKey.erase(it);
    std::erase(_queue, request);
}

void PopupArbiter::OpenDecisionWindowIfNeeded() {
    if (_current || _collectingWindow || _queue.empty()) return;
    _collectingWindow = true;
    // If no routine could be started the flag is taken back, or later requests would wait for a
    // window that never ends.
    if (!StartTimed(DecisionWindow())) _collectingWindow = false;
}

engine::Routine PopupArbiter::DecisionWindow() {
    co_await engine::WaitForSecondsRealtime(_decisionWindowSeconds);
    // Cleared before Decide: a callback may acknowledge and complete at once, and that Complete
    // must be able to open the next window.
    _collectingWindow = false;
    Decide();
}

void PopupArbiter::Decide() {
    if (_current || _queue.empty()) return;
    // A lease is out: the next window opens once it is completed or lapses.
    if (std::any_of(_queue.begin(), _queue.end(), [](const auto& r) { return r->Granted && !r->Acked; })) return;

    // Requests of one frame share their time, so the id keeps their order.
    std::sort(_queue.begin(), _queue.end(), [](const std::shared_ptr<Req>& a, const std::shared_ptr<Req>& b) {
        if (a->BasePriority != b->BasePriority) return a->BasePriority > b->BasePriority;
        if (a->EnqueueTime != b->EnqueueTime) return a->EnqueueTime < b->EnqueueTime;
        return a->Id < b->Id;
    });
    const std::shared_ptr<Req> best = _queue.front();
    // Marked before the callback runs, because AckStart ignores a request that is not granted and
    // the callback may call it directly.
    best->Granted = true;
    best->GrantTime = RealNow();
    // A copy: the callback may ask again for its key and so replace the stored one while it runs.
    const std::function<void(PopupLease)> onGranted = best->OnGranted;
    try {
        onGranted(PopupLease{best->Id});
    } catch (const std::exception& e) {
        // The time-out still runs, so a failing feature cannot hold the screen.
        engine::Debug::LogException(e);
    } catch (...) {
        engine::Debug::LogError("PopupArbiter: the grant callback of '" + best->Key + "' failed");
    }
    StartTimed(AckTimeout(best->Id));
}

engine::Routine PopupArbiter::AckTimeout(int requestId) {
    co_await engine::WaitForSecondsRealtime(_ackTimeoutSeconds);
    // A popup is showing, so there is no outstanding grant to drop.
    if (_current) co_return;
    // Looked up by id and not by key: a newer request of the same key has another id, so this
    // timer cannot drop it.
    const std::shared_ptr<Req> request = FindLive(requestId);
    if (!request || !request->Granted || request->Acked) co_return;
    // Dropped, not queued again: the feature asks anew if it still wants the screen.
    request->Granted = false;
    Remove(request);
    OpenDecisionWindowIfNeeded();
}

bool PopupArbiter::StartTimed(engine::Routine routine) {
    UpdateContext* context = _updateContext.Get();
    if (!context) {
        engine::Debug::LogError("PopupArbiter: the update context is gone, popups can no longer be timed");
        return false;
    }
    // Drops the handles of finished routines, so the list does not grow with each window and
    // time-out.
    std::erase_if(_routines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    _routines.push_back(context->StartRoutine(std::move(routine)));
    return true;
}

}  // namespace game
