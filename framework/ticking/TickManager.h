#pragma once
// Calls registered objects every frame, after every frame's updates, every physics step, or at an interval of
// seconds, instead of each object taking its own engine callbacks.
//
// Users fetch it with ServiceLocator::GetService<TickManager>(), register when they are enabled and unregister when
// they are disabled. Rules: a registration made during frame F first ticks in frame F+1 (physics steps included);
// removal only flips a flag and the list is compacted in place at the end of its next pass; a receiver that is an
// engine object and has been destroyed is dropped without a call (any other receiver must unregister before it
// goes away); an error thrown by one receiver is logged and the others still tick. The four lists are independent:
// one object may be in several, the per-frame and the interval list included.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "framework/startup/IGameService.h"
#include "framework/ticking/IFixedTickable.h"
#include "framework/ticking/ILateTickable.h"
#include "framework/ticking/ITickable.h"

namespace game {

class TickManager : public engine::Component, public IGameService {
public:
    /// One receiver of a per-frame, late or physics list.
    template <class T>
    struct Entry {
        T* Tickable = nullptr;      ///< the receiver
        int RegistrationFrame = 0;  ///< engine frame count when it was last registered
        bool Active = false;        ///< false once unregistered or found destroyed, until compacted away
        engine::ObjectId Object;    ///< the receiver as an engine object, when it is one
    };
    /// One receiver of the interval list.
    struct IntervalTickEntry {
        ITickable* Tickable = nullptr;  ///< the receiver
        float Interval = 0;             ///< seconds between calls, at least 0.001
        bool UseUnscaledTime = false;   ///< accumulate real rather than scaled frame time
        int RegistrationFrame = 0;      ///< engine frame count when it was last registered
        float Elapsed = 0;              ///< seconds accumulated since the last call
        bool Active = false;            ///< false once unregistered or found destroyed, until compacted away
        engine::ObjectId Object;        ///< the receiver as an engine object, when it is one
    };
    /// Shortest interval of RegisterInterval, in seconds.
    static constexpr float MIN_INTERVAL = 0.001f;

    TickManager() = default;
    TickManager(const TickManager&) = delete;

    ///@name Registration (null receivers are ignored; registering again reactivates an entry in its place)
    /// Adds a per-frame receiver: Tick(deltaTime) with the scaled frame time.
    void Register(ITickable* tickable);
    /// Adds a late receiver: LateTick(deltaTime) after every frame's updates.
    void RegisterLate(ILateTickable* tickable);
    /// Adds a physics-step receiver: FixedTick(fixedDeltaTime).
    void RegisterFixed(IFixedTickable* tickable);
    /// Stops a per-frame receiver.
    void Unregister(ITickable* tickable);
    /// Stops a late receiver.
    void UnregisterLate(ILateTickable* tickable);
    /// Stops a physics-step receiver.
    void UnregisterFixed(IFixedTickable* tickable);
    /// Calls Tick(accumulated seconds) at most once per frame once `interval` seconds (scaled or real) have
    /// accumulated; time past the interval is dropped. Registering again restarts the count with the new values.
    void RegisterInterval(ITickable* tickable, float interval, bool useUnscaledTime);
    /// Stops an interval receiver.
    void UnregisterInterval(ITickable* tickable);

    /// Reports ready at once.
    void Initialize() override;

    ///@name Engine callbacks: the passes
    /// Per-frame pass, then the interval pass, then compaction of the lists that changed.
    void Update() override;
    /// Late pass.
    void LateUpdate() override;
    /// Physics-step pass.
    void FixedUpdate() override;

private:
    template <class T>
    struct TickList {
        std::vector<Entry<T>> entries;
        std::unordered_map<T*, size_t> index;
        bool dirty = false;
    };

    template <class T>
    void Add(TickList<T>& list, T* tickable);
    template <class T>
    void Deactivate(TickList<T>& list, T* tickable);
    template <class T, class Call>
    void RunPass(TickList<T>& list, int frame, Call call);
    void RunIntervalPass(float deltaTime, int frame);
    template <class E, class T>
    static void Compact(std::vector<E>& entries, std::unordered_map<T*, size_t>& index);

    TickList<ITickable> _tickables;
    TickList<ILateTickable> _lateTickables;
    TickList<IFixedTickable> _fixedTickables;
    std::vector<IntervalTickEntry> _intervalTickables;
    std::unordered_map<ITickable*, size_t> _intervalTickableIndex;
    bool _intervalTickablesDirty = false;
};

}  // namespace game
