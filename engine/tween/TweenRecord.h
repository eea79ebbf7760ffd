#pragma once
// Internal: the pooled record behind a Tween handle, and the plugin interface through which shortcuts read and
// write their targets. Only the tween library and its shortcut files use these.
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

struct TweenRecord;
struct TweenExtras;

/// Reads and writes one kind of value on one kind of target. Values travel as up to four floats.
struct TweenPlugin {
    /// Reads the start value into `from` and works out `change` from the end value in `to` (an offset from the
    /// start when `relative` is set).
    void (*startup)(TweenRecord& record) = nullptr;
    /// Writes the value at eased progress `eased` (0 = start, 1 = end; may leave [0, 1] with Back eases).
    void (*apply)(TweenRecord& record, float eased) = nullptr;
    /// Length of the change, for speed-based tweens (units per second become a duration).
    float (*distance)(const TweenRecord& record) = nullptr;
};

/// What a pooled record is.
enum class TweenKind : uint8_t { Tweener, Sequence, Callback };

inline constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

/// The frequently touched part of a tween: timeline, values and identities. Every running tween is visited every
/// frame, so what a frame reads comes first (two cache lines) and the rest after.
struct TweenRecord {
    ///@name Identity and state
    uint32_t generation = 1;  ///< bumped when the record is killed, so old handles go dead
    TweenKind kind = TweenKind::Tweener;
    bool active = false;       ///< alive (possibly nested in a sequence)
    bool playing = true;       ///< not paused
    bool startupDone = false;  ///< start values read
    bool startFired = false;   ///< OnStart sent
    bool delayDone = false;    ///< the start delay has passed
    bool complete = false;     ///< all loops played
    bool autoKill = true;      ///< killed when complete
    bool relative = false;     ///< end value is an offset from the start value
    bool speedBased = false;   ///< duration holds a speed until start-up
    bool ignoreTimeScale = false;
    bool zeroCallbacksDone = false;  ///< sequences: callbacks at time 0 of the current loop fired
    bool useCurve = false;           ///< the ease is the extras' curve
    bool hasCallbacks = false;       ///< some On... callback is set (saves touching the extras)
    bool hasId = false;              ///< the extras hold an id
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    uint8_t mode = 0;  ///< plugin option (rotate mode, punch kind)

    ///@name Target and binding
    const TweenPlugin* plugin = nullptr;
    Object* writeTarget = nullptr;  ///< what the plugin writes; valid only while `writeId` resolves
    TweenExtras* extras = nullptr;  ///< the record's cold half, same slot
    ObjectId writeId;
    ObjectId linkId;    ///< SetLink
    ObjectId targetId;  ///< SetTarget or the shortcut's target, when it is an engine object

    ///@name Timeline (seconds) and values read every frame
    float duration = 0;  ///< one loop
    float elapsed = 0;   ///< since the delay, all loops together
    int loops = 1;       ///< -1: without end
    int loopIndex = 0;   ///< loop whose values are applied
    int completedLoops = 0;
    float overshoot = kDefaultOvershoot;
    float from[4] = {};
    float change[4] = {};

    ///@name Read at start-up, by sequences and by queries
    float to[4] = {};
    float option[2] = {};  ///< plugin parameters (punch vibrato and elasticity)
    float delay = 0;
    float delayElapsed = 0;
    float startTime = 0;   ///< nested: where the record starts in its sequence
    float insertTime = 0;  ///< sequences: where the last appended or inserted item starts (for Join)
    uint32_t parent = kNoSlot;
    uint32_t firstChild = kNoSlot;
    uint32_t lastChild = kNoSlot;
    uint32_t nextSibling = kNoSlot;
    uint32_t prevSibling = kNoSlot;
    uint32_t listPos = kNoSlot;  ///< index in the active list of its update type (top-level records only)
    UpdateType listType = UpdateType::Normal;
    const void* targetPointer = nullptr;  ///< the target's address (engine object or not)

    /// Seconds of all loops; infinite with endless loops.
    float FullDuration() const { return loops < 0 ? std::numeric_limits<float>::infinity() : duration * float(loops); }
};

/// The rarely touched part: callbacks, value accessors of generic tweens, the id and a curve ease.
struct TweenExtras {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    /// Generic value tweens: read and write the value as floats.
    std::function<void(float*)> getter;
    std::function<void(const float*)> setter;
    TweenId id;
    AnimationCurve curve;
};

}  // namespace engine::detail
