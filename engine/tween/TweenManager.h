#pragma once
// The engine system that owns and advances every tween of the running application.
//
// Tweens live in a pool of records reserved up front (DOTween::SetTweensCapacity); starting and killing a tween
// takes a record from the pool and gives it back, so once the capacity is reserved no tween allocates memory of its
// own. When more tweens run than the capacity allows, the capacity grows (with a warning in the log) and no tween is
// dropped. Normal tweens advance in Update, late ones in LateUpdate and physics-step ones in FixedStep. A tween whose
// target or link object was destroyed is dead to its handle at once and is killed (without callbacks) before it
// would touch the object: by its next pass, or at the end of the frame for physics-step tweens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenManager : public EngineSystem {
public:
    /// Counts for capacity checks and tests.
    struct Stats {
        int tweensCapacity = 0;        ///< tweens (and sequence callbacks) that fit without growing
        int sequencesCapacity = 0;     ///< sequences that fit without growing
        int liveTweens = 0;            ///< tweens and callbacks alive, nested ones included
        int liveSequences = 0;         ///< sequences alive, nested ones included
        size_t slots = 0;              ///< records in the pool
        int slotBlockAllocations = 0;  ///< times the pool took memory
    };

    /// Reserves the default capacity (200 tweens, 50 sequences).
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    ///@name Finding the manager
    /// The running application's manager, or null when there is no application or no tween was made yet.
    static TweenManager* Find();
    /// The running application's manager, made on first use; throws InvalidOperationError without an application.
    static TweenManager& Get();

    ///@name Frame (EngineSystem)
    /// Advances the physics-step tweens by one step of `dt` seconds.
    void FixedStep(float dt) override;
    /// Advances the normal tweens by the frame's scaled or unscaled delta.
    void Update() override;
    /// Advances the late tweens.
    void LateUpdate() override;
    /// Kills the physics-step tweens whose bound object is gone (they have no pass in frames without a step).
    void EndOfFrame() override;
    /// Kills every tween without callbacks; afterwards nothing can be started.
    void Shutdown() override;

    ///@name Capacity and state
    /// Reserves room for this many tweens and sequences (never less than what is alive).
    void SetCapacity(int tweens, int sequences);
    /// Capacity, live counts and pool size now.
    Stats GetStats() const;
    /// True once the application has shut the manager down.
    bool IsShutDown() const { return shutDown_; }

    ///@name Starting (used by the shortcuts; a dead handle after shut-down)
    /// A tween of `duration` seconds whose `plugin` writes to `writeTarget` (null for value tweens). The target is
    /// also the tween's target for kills and binds it. Fill the record's `to` before the first update.
    Tween CreateTweener(const detail::TweenPlugin* plugin, Object* writeTarget, float duration);
    /// An empty sequence.
    Sequence CreateSequence();

    ///@name Operations behind the handles and the facade
    /// The record of a live handle, or null.
    detail::TweenRecord* Lookup(TweenHandle tween);
    /// The live record in `slot` whatever its generation (to walk from a nested record to its sequence), or null.
    detail::TweenRecord* LookupSlot(uint32_t slot);
    /// Moves a top-level tween to another part of the frame and time mode.
    void SetUpdateType(TweenHandle tween, UpdateType type, bool ignoreTimeScale);
    /// Pauses or plays a top-level tween.
    void Pause(TweenHandle tween, bool paused);
    /// Rewinds a top-level tween to its start values and plays it.
    void Restart(TweenHandle tween, bool includeDelay);
    /// Completes a top-level tween (killing it unless kept).
    void Complete(TweenHandle tween, bool withCallbacks);
    /// Kills a top-level tween, completing it first when asked.
    void Kill(TweenHandle tween, bool complete);
    /// Sequence building: puts `tween` into `sequence`; `at` < 0 appends, NaN joins.
    void AddToSequence(TweenHandle sequence, TweenHandle tween, float at);
    /// Adds waiting time at the end of a sequence.
    void AppendInterval(TweenHandle sequence, float seconds);
    /// Adds a callback to a sequence at `at` seconds; `at` < 0 appends.
    void AddCallback(TweenHandle sequence, float at, std::function<void()> callback);
    /// Kills (or completes, then kills) the top-level tweens whose id or target is `key`; returns how many.
    int KillMatching(const TweenId& key, bool complete);
    /// Completes the top-level tweens whose id or target is `key`; returns how many.
    int CompleteMatching(const TweenId& key, bool withCallbacks);
    /// True when a top-level tween with this id or target is alive (and playing, when asked).
    bool IsTweening(const TweenId& key, bool alsoCheckIfPlaying) const;
    /// Kills every tween; returns how many top-level ones.
    int KillAll(bool complete);

private:
    struct Block;
    class Busy;

    detail::TweenRecord& Rec(uint32_t slot) const;
    bool Alive(uint32_t slot, uint32_t generation) const;
    uint32_t Acquire(detail::TweenKind kind);
    void AddBlock();
    void Grow(bool sequences);
    void ReserveLists();
    void Release(uint32_t slot);
    void FlushReleases();
    void AddToList(uint32_t slot, UpdateType type);
    void RemoveFromList(uint32_t slot);
    void CompactLists();
    void RunPass(UpdateType type, float scaledDt, float unscaledDt);
    void SweepDead();
    bool Matches(const detail::TweenRecord& r, const TweenId& key) const;

    ///@name Timeline
    bool AdvanceRunning(detail::TweenRecord& r, float dt);
    void Advance(uint32_t slot, float dt);
    bool Begin(uint32_t slot);
    void Startup(uint32_t slot);
    void GotoElapsed(uint32_t slot, float target, bool fireOwn, bool fireChildren);
    void SetChildPosition(uint32_t slot, float local, bool fire);
    void MoveSequence(uint32_t slot, float pos0, float pos1, int loopIndex, bool fire);
    void MoveChildren(uint32_t slot, float es0, float es1, bool fire);
    void Rewind(uint32_t slot);
    void ApplyTweener(uint32_t slot, float position, int loopIndex);
    float EaseOf(const detail::TweenRecord& r, float t) const;
    void CompleteRecord(uint32_t slot, bool withCallbacks);
    void KillRecord(uint32_t slot, bool fireKill);

    ///@name Binding and callbacks
    static bool BoundAlive(const detail::TweenRecord& r);
    bool ChainBound(uint32_t slot) const;
    bool Fire(uint32_t slot, std::function<void()> detail::TweenExtras::*which);

    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingRelease_;
    std::vector<uint32_t> lists_[3];
    size_t holes_[3] = {0, 0, 0};
    int tweensCapacity_ = 0;
    int sequencesCapacity_ = 0;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    int blockAllocations_ = 0;
    int busy_ = 0;                            // > 0 while user code may run: kills then defer giving records back
    uint32_t userCalls_ = 0;                  // counts calls into the caller's code (callbacks, getters)
    uint32_t trustedSlot_ = detail::kNoSlot;  // the record whose binding the running pass just checked
    uint32_t trustedCalls_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
