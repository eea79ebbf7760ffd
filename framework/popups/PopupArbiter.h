#pragma once
// Makes sure only one full-screen popup (review prompt, VIP rewards, offers, the forced wheel, the chest game, the
// key panel) is on screen at a time.
//
// A feature asks with RequestShow(key, priority, onGranted). Requests that come within a decision window of 0.1 s
// (real time) are weighed together; the best one (highest priority, then the oldest) gets a PopupLease through its
// callback. The feature must call AckStart(lease) once its popup is really showing, within 0.4 s (real time), or
// the request is dropped and it has to ask again; it calls Complete(lease) once the popup has closed, which opens
// the next window for the rest. At most one live request per key; waiting requests wait as long as it takes.
// A feature that acknowledges and never completes keeps every other popup waiting.
//
// Built at start-up with the update context, which hosts its timed routines. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/popups/PopupLease.h"
#include "framework/startup/IGameService.h"

namespace game {

class UpdateContext;

class PopupArbiter : public IGameService {
public:
    /// One request for the screen.
    struct Req {
        int Id = 0;                                 ///< unique per request
        std::string Key;                            ///< the popup kind
        int BasePriority = 0;                       ///< larger wins
        float EnqueueTime = 0;                      ///< real seconds since start when requested
        std::function<void(PopupLease)> OnGranted;  ///< called with the lease at the grant
        bool Granted = false;                       ///< the lease is out
        bool Acked = false;                         ///< the feature confirmed its popup is showing
        float GrantTime = 0;                        ///< real seconds since start at the grant (recorded only)
    };

    /// Real seconds a decision window collects requests.
    static constexpr float _decisionWindowSeconds = 0.1f;
    /// Real seconds a granted lease waits for AckStart.
    static constexpr float _ackTimeoutSeconds = 0.4f;

    /// Hosts its routines on `updateContext`.
    explicit PopupArbiter(UpdateContext& updateContext);
    /// Stops its routines.
    ~PopupArbiter() override;
    PopupArbiter(const PopupArbiter&) = delete;
    PopupArbiter& operator=(const PopupArbiter&) = delete;

    /// Reports ready at once.
    void Initialize() override;

    ///@name Leases
    /// Asks for the screen; returns the request's id. A live request of the same key keeps its id and takes the
    /// larger priority and the new callback. Throws an argument error for an empty key and an argument-null error
    /// for a missing callback; nothing is queued then.
    int RequestShow(const std::string& key, int priority, std::function<void(PopupLease)> onGranted);
    /// The lease's popup is showing: a granted, unacknowledged request becomes the current one. Anything else
    /// (an invalid, unknown or lapsed lease) is ignored.
    void AckStart(PopupLease lease);
    /// The current popup has closed: its request goes and the next window opens. Ignored for any other lease.
    void Complete(PopupLease lease);
    /// Withdraws a live request that is not showing yet; nobody calls it so far.
    void Cancel(int requestId);

    ///@name State
    /// The lease of the popup showing now, or an invalid one.
    PopupLease GetCurrentLease() const { return PopupLease{_current ? _current->Id : 0}; }
    /// Live requests: waiting, granted or showing.
    size_t GetQueueCount() const { return _queue.size(); }

private:
    std::shared_ptr<Req> FindLive(int requestId) const;
    void Remove(const std::shared_ptr<Req>& request);
    void OpenDecisionWindowIfNeeded();
    void Decide();
    engine::Routine DecisionWindow();
    engine::Routine AckTimeout(int requestId);
    bool StartTimed(engine::Routine routine);

    engine::Ref<UpdateContext> _updateContext;
    std::unordered_map<std::string, std::shared_ptr<Req>> _byKey;
    std::vector<std::shared_ptr<Req>> _queue;
    int _idSeq = 1;
    bool _collectingWindow = false;
    std::shared_ptr<Req> _current;
    std::vector<engine::RoutineHandle> _routines;  // stopped with the arbiter: they point at it
};

}  // namespace game
