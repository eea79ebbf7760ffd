/*
 * Keeps tweens, sequences and sequence callbacks as pooled records and moves them along their
 * timelines. Roots sit in one list per update type and a pass walks its list; nested records leave
 * the lists and are moved by their sequence. Advance handles the delay and the start, GotoElapsed
 * turns elapsed time into loop and position, and MoveSequence and MoveChildren carry that down to
 * the children, which come back through SetChildPosition. User code can run at many of these steps
 * and kill the tween in hand, so callers compare its generation again through Alive before going
 * on. Busy delays the reuse of killed records until the outermost call is done.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenExtras;
using detail::TweenKind;
using detail::TweenRecord;

namespace {
// Slot numbers run on across blocks: slot 600 is entry 88 of block 2, since 600 = 2 * 256 + 88.
constexpr uint32_t kBlockSize = 256;
// Together with the 50 sequences this asks for 250 records, which one block of 256 covers.
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
}  // namespace

// Records never move once allocated, so a record reference stays valid while callbacks start new tweens.
struct TweenManager::Block {
    // records[i] uses extras[i]; AddBlock ties the two together and Release keeps the tie.
    TweenRecord records[kBlockSize];
    TweenExtras extras[kBlockSize];
};

// Marks a stretch in which user code may run. Records killed meanwhile are given back to the pool only when the
// outermost stretch ends, so nothing still being iterated (or still running) is reset underneath.
class TweenManager::Busy {
public:
    // Stretches nest, as when a callback kills another tween, so this is a count and not a flag.
    explicit Busy(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
    ~Busy() {
        if (--manager_.busy_ == 0) {
            // The count is already 0 here, so a kill made by a destructor during the flush opens
            // and ends a stretch of its own. Compaction comes second and also takes in the holes
            // such kills leave.
            manager_.FlushReleases();
            manager_.CompactLists();
        }
    }
    // A copy would lower the count without having raised it.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenManager& manager_;
};

TweenManager::TweenManager() {
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenManager::~TweenManager() = default;

// Looks without creating: null when there is no current application or it has no manager yet.
TweenManager* TweenManager::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<TweenManager>() : nullptr;
}

// Unlike Find, adds the manager to the application when it is not there yet.
TweenManager& TweenManager::Get() {
    return Application::Require().GetOrAddSystem<TweenManager>();
}

// ---------------------------------------------------------------------------------------------------------------
// Pool

TweenRecord& TweenManager::Rec(uint32_t slot) const {
    // The index is not checked here; slot must lie inside the allocated blocks and must not be
    // kNoSlot.
    return blocks_[slot / kBlockSize]->records[slot % kBlockSize];
}

// Both tests are needed: while onKill runs the record is already inactive but its generation has
// not gone up yet.
bool TweenManager::Alive(uint32_t slot, uint32_t generation) const {
    const TweenRecord& r = Rec(slot);
    return r.generation == generation && r.active;
}

// The way in for handles from outside. Null means the tween has ended, its slot is out of range or
// an object it is bound to is gone, and the controls then do nothing.
TweenRecord* TweenManager::Lookup(TweenHandle tween) {
    if (tween.slot >= blocks_.size() * kBlockSize) return nullptr;
    TweenRecord& r = Rec(tween.slot);
    // A tween whose bound object is gone is dead to its handle already; its pass gives the record back.
    return r.generation == tween.generation && r.active && BoundAlive(r) ? &r : nullptr;
}

// Takes whichever tween holds the slot now, with no generation or binding check, so a slot number
// kept over a kill may reach another tween.
TweenRecord* TweenManager::LookupSlot(uint32_t slot) {
    if (slot >= blocks_.size() * kBlockSize) return nullptr;
    TweenRecord& r = Rec(slot);
    return r.active ? &r : nullptr;
}

void TweenManager::AddBlock() {
    // The vector holds pointers to blocks, so when it grows only the pointers move and record
    // references stay good.
    blocks_.push_back(std::make_unique<Block>());
    ++blockAllocations_;
    Block& block = *blocks_.back();
    const uint32_t base = uint32_t(blocks_.size() - 1) * kBlockSize;
    for (uint32_t i = 0; i < kBlockSize; ++i)
        block.records[i].extras = &block.extras[i];
    // Room is made first, so the pushes below do not reallocate the free list.
    ReserveLists();
    // Lowest slots first.
    for (uint32_t i = kBlockSize; i-- > 0;)
        free_.push_back(base + i);
}

// Each list gets room for every slot, since all tweens may share one update type.
void TweenManager::ReserveLists() {
    const size_t slots = blocks_.size() * kBlockSize;
    free_.reserve(slots);
    pendingRelease_.reserve(slots);
    for (auto& list : lists_)
        list.reserve(slots);
}

// Capacities do not fall below what is live, and at least 1 keeps the doubling in Grow from
// sticking at 0. Blocks are only added, so a lower request changes the limits but frees no memory.
void TweenManager::SetCapacity(int tweens, int sequences) {
    tweensCapacity_ = std::max({tweens, liveTweens_, 1});
    sequencesCapacity_ = std::max({sequences, liveSequences_, 1});
    // Both kinds share the slots: 400 tweens and 50 sequences need 450, so a second block brings
    // the total to 512.
    while (blocks_.size() * kBlockSize < size_t(tweensCapacity_ + sequencesCapacity_))
        AddBlock();
}

// Doubles only the limit that was reached, then has SetCapacity add the blocks for it.
void TweenManager::Grow(bool sequences) {
    const int oldTweens = tweensCapacity_, oldSequences = sequencesCapacity_;
    if (sequences)
        sequencesCapacity_ *= 2;
    else
        tweensCapacity_ *= 2;
    Debug::LogWarning("Tween capacity reached: raised from " + std::to_string(oldTweens) + " tweens and " +
                      std::to_string(oldSequences) + " sequences to " + std::to_string(tweensCapacity_) +
                      " tweens and " + std::to_string(sequencesCapacity_) +
                      " sequences. Reserve more with DOTween::SetTweensCapacity at start-up.");
    SetCapacity(tweensCapacity_, sequencesCapacity_);
}

// Hands out a slot whose record is in its default state, because Release resets it before it
// returns to the free list. The generation is carried over from the slot's earlier tweens.
uint32_t TweenManager::Acquire(TweenKind kind) {
    if (kind == TweenKind::Sequence) {
        if (liveSequences_ >= sequencesCapacity_) Grow(true);
        ++liveSequences_;
    } else {
        // Sequence callbacks are counted here as well, so they use up tween capacity.
        if (liveTweens_ >= tweensCapacity_) Grow(false);
        ++liveTweens_;
    }
    // Records waiting to be given back can leave the pool short even within the capacity.
    if (free_.empty()) AddBlock();
    uint32_t slot = free_.back();
    free_.pop_back();
    TweenRecord& r = Rec(slot);
    r.kind = kind;
    r.active = true;
    return slot;
}

// Resets everything except the generation and the extras link. A generation set back to its
// default could make old handles match the slot's later tweens.
void TweenManager::Release(uint32_t slot) {
    TweenRecord& r = Rec(slot);
    TweenExtras& ex = *r.extras;
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.extras = &ex;
    // Dropping a function destroys what it captured, which may run user code.
    ex.onStart = nullptr;
    ex.onUpdate = nullptr;
    ex.onStepComplete = nullptr;
    ex.onComplete = nullptr;
    ex.onKill = nullptr;
    ex.getter = nullptr;
    ex.setter = nullptr;
    ex.id = TweenId{};
    ex.curve.ClearKeys();
    // Comes last, so a tween created by one of those destructors cannot be given this slot while
    // it is half reset.
    free_.push_back(slot);
}

void TweenManager::FlushReleases() {
    // Releasing runs destructors of captured state, which may kill more tweens: keep going until none are left.
    while (!pendingRelease_.empty()) {
        // Taken off the list before Release, so a nested flush started by a destructor does not
        // release the same slot twice.
        uint32_t slot = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(slot);
    }
}

void TweenManager::AddToList(uint32_t slot, UpdateType type) {
    auto& list = lists_[int(type)];
    TweenRecord& r = Rec(slot);
    r.listType = type;
    // The record remembers its place, so RemoveFromList needs no search.
    r.listPos = uint32_t(list.size());
    list.push_back(slot);
}

// Leaves a hole instead of erasing, because a pass may be walking this list by index and the later
// entries must keep their places.
void TweenManager::RemoveFromList(uint32_t slot) {
    TweenRecord& r = Rec(slot);
    // Nested tweens have already left their list, so killing them with their sequence stops here.
    if (r.listPos == kNoSlot) return;
    lists_[int(r.listType)][r.listPos] = kNoSlot;
    ++holes_[int(r.listType)];
    r.listPos = kNoSlot;
}

void TweenManager::CompactLists() {
    // Entries change places below, which would make a running walk skip or repeat tweens.
    if (busy_ > 0) return;
    for (int t = 0; t < 3; ++t) {
        auto& list = lists_[t];
        // Holes at the end cost nothing to drop, so they go whatever their number.
        while (!list.empty() && list.back() == kNoSlot) {
            list.pop_back();
            --holes_[t];
        }
        // Squeezes only once a quarter of the list is holes: of 100 entries, 24 holes are left
        // alone and 25 are closed up.
        if (holes_[t] == 0 || holes_[t] * 4 < list.size()) continue;
        size_t out = 0;
        for (uint32_t slot : list)
            if (slot != kNoSlot) {
                // Order is kept, so tweens go on updating in the order they joined the list; each
                // record learns its new place.
                Rec(slot).listPos = uint32_t(out);
                list[out++] = slot;
            }
        list.resize(out);
        holes_[t] = 0;
    }
}

TweenManager::Stats TweenManager::GetStats() const {
    Stats s;
    s.tweensCapacity = tweensCapacity_;
    s.sequencesCapacity = sequencesCapacity_;
    s.liveTweens = liveTweens_;
    s.liveSequences = liveSequences_;
    // Counts whole blocks, so it can be more than the two capacities together, as 256 slots for
    // 200 and 50.
    s.slots = blocks_.size() * kBlockSize;
    s.slotBlockAllocations = blockAllocations_;
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// Creating and building

Tween TweenManager::CreateTweener(const detail::TweenPlugin* plugin, Object* writeTarget, float duration) {
    // After Shutdown nothing more enters the pool; the caller gets an empty handle.
    if (shutDown_) return {};
    uint32_t slot = Acquire(TweenKind::Tweener);
    TweenRecord& r = Rec(slot);
    r.plugin = plugin;
    r.writeTarget = writeTarget;
    if (writeTarget) {
        // The written object is kept by identity, so the tween ends when that object goes. It also
        // serves as the first target, so the tween can be found by the object without further
        // set-up.
        r.writeId = writeTarget->GetObjectId();
        r.targetId = r.writeId;
        r.targetPointer = writeTarget;
    }
    // A negative duration becomes 0, which GotoElapsed treats as an instant step to the end.
    r.duration = std::max(0.0f, duration);
    r.delayDone = true;
    AddToList(slot, UpdateType::Normal);
    return Tween(TweenHandle{slot, r.generation});
}

Sequence TweenManager::CreateSequence() {
    if (shutDown_) return {};
    uint32_t slot = Acquire(TweenKind::Sequence);
    TweenRecord& r = Rec(slot);
    // Without this the ease would be Unset and EaseOf would bend the whole timeline with the
    // default ease.
    r.ease = Ease::Linear;
    r.delayDone = true;
    AddToList(slot, UpdateType::Normal);
    return Sequence(TweenHandle{slot, r.generation});
}

namespace {
// Appends to the sequence's chain, which is in the order of adding and not of start time. last
// must be the record of seq.lastChild, or null when the sequence is empty.
void LinkChild(TweenRecord& seq, uint32_t seqSlot, TweenRecord& child, uint32_t childSlot, TweenRecord* last) {
    child.parent = seqSlot;
    child.prevSibling = seq.lastChild;
    child.nextSibling = kNoSlot;
    if (last)
        last->nextSibling = childSlot;
    else
        seq.firstChild = childSlot;
    seq.lastChild = childSlot;
}

// Once a sequence has started or been nested, its length has already been used, by its own
// timeline or by its parent's, so it must not change any more.
bool CanBuild(const TweenRecord& seq) {
    if (seq.kind != TweenKind::Sequence || seq.parent != kNoSlot || seq.startupDone) {
        Debug::LogWarning("A sequence can only be built before it starts playing and before it is nested.");
        return false;
    }
    return true;
}
}  // namespace

void TweenManager::AddToSequence(TweenHandle sequence, TweenHandle tween, float at) {
    TweenRecord* seq = Lookup(sequence);
    TweenRecord* child = Lookup(tween);
    if (!seq || !child || !CanBuild(*seq)) return;
    // A sequence that is already nested is refused as a child here and as a parent by CanBuild, so
    // sequences cannot end up containing each other.
    if (child == seq || child->parent != kNoSlot || child->startupDone || child->kind == TweenKind::Callback) {
        Debug::LogWarning("A tween that has started or is already in a sequence cannot be added to a sequence.");
        return;
    }
    // NaN joins the last insert, a negative time appends, anything else is a place on the
    // timeline. With an insert at 2 and a length of 3, NaN gives 2, -1 gives 3 and 0.5 gives 0.5.
    const float insertAt = std::isnan(at) ? seq->insertTime : (at < 0 ? seq->duration : at);
    // From here the sequence moves it; left in the list, the pass would advance it a second time.
    RemoveFromList(tween.slot);
    TweenRecord* last = seq->lastChild == kNoSlot ? nullptr : &Rec(seq->lastChild);
    LinkChild(*seq, sequence.slot, *child, tween.slot, last);
    // A nested tween's delay becomes its place on the timeline; its loops must end.
    child->startTime = insertAt + child->delay;
    // The delay now lives in startTime and must not count twice: inserted at 2 with a delay of 0.5
    // and a length of 3, the child starts at 2.5 and the sequence reaches at least to 5.5.
    child->delay = 0;
    child->delayElapsed = 0;
    child->delayDone = true;
    if (child->loops < 0) child->loops = 1;
    // A speed would change the child's duration at its start, after the sequence's length was
    // fixed, so the number is taken as seconds instead.
    child->speedBased = false;
    seq->duration = std::max(seq->duration, child->startTime + child->FullDuration());
    // Leaves out the delay, so a tween that joins this one starts from the same insert time.
    seq->insertTime = insertAt;
}

void TweenManager::AppendInterval(TweenHandle sequence, float seconds) {
    TweenRecord* seq = Lookup(sequence);
    if (!seq || !CanBuild(*seq)) return;
    // A tween joined after an interval starts where the gap begins, not where it ends.
    seq->insertTime = seq->duration;
    seq->duration += std::max(0.0f, seconds);
}

void TweenManager::AddCallback(TweenHandle sequence, float at, std::function<void()> callback) {
    TweenRecord* seq = Lookup(sequence);
    if (!seq || !CanBuild(*seq)) return;
    // This may add a block, yet seq stays valid because records do not move.
    uint32_t slot = Acquire(TweenKind::Callback);
    TweenRecord& c = Rec(slot);
    TweenRecord* last = seq->lastChild == kNoSlot ? nullptr : &Rec(seq->lastChild);
    LinkChild(*seq, sequence.slot, c, slot, last);
    // Negative means the present end of the sequence. insertTime is left alone, so a later join
    // still goes with the last tween or interval.
    c.startTime = at < 0 ? seq->duration : at;
    // A callback has no start of its own. It is put in no update list, and MoveChildren fires the
    // function, held as onComplete, when the sequence passes startTime.
    c.startupDone = true;
    c.startFired = true;
    c.delayDone = true;
    c.hasCallbacks = true;
    c.extras->onComplete = std::move(callback);
    // A callback set beyond the end makes the sequence longer, so that it is reached.
    seq->duration = std::max(seq->duration, c.startTime);
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

void TweenManager::SetUpdateType(TweenHandle tween, UpdateType type, bool ignoreTimeScale) {
    TweenRecord* r = Lookup(tween);
    // A nested tween runs on its root's clock, so its own update type would have no effect.
    if (!r || r->parent != kNoSlot) return;
    r->updateType = type;
    r->ignoreTimeScale = ignoreTimeScale;
    if (r->listPos != kNoSlot && r->listType != type) {
        RemoveFromList(tween.slot);
        AddToList(tween.slot, type);
        CompactLists();
    }
}

void TweenManager::Pause(TweenHandle tween, bool paused) {
    TweenRecord* r = Lookup(tween);
    // A nested tween follows its sequence and cannot be paused alone.
    if (r && r->parent == kNoSlot) r->playing = !paused;
}

void TweenManager::Restart(TweenHandle tween, bool includeDelay) {
    TweenRecord* r = Lookup(tween);
    if (!r || r->parent != kNoSlot) return;
    // The rewind may run user code that kills this tween; Busy keeps the record from being reset
    // while r is still in use.
    Busy busy(*this);
    Rewind(tween.slot);
    if (!Alive(tween.slot, tween.generation)) return;
    r->playing = true;
    // Startup and onStart are not repeated after a restart: Rewind leaves both flags as they are,
    // so the start value read the first time is used again.
    r->delayElapsed = 0;
    r->delayDone = !(includeDelay && r->delay > 0);
}

// withCallbacks concerns only what is nested inside a sequence; the tween's own callbacks fire
// either way. A tween that loops forever has no end and is left running.
void TweenManager::Complete(TweenHandle tween, bool withCallbacks) {
    TweenRecord* r = Lookup(tween);
    if (!r || r->parent != kNoSlot) return;
    Busy busy(*this);
    CompleteRecord(tween.slot, withCallbacks);
    if (Alive(tween.slot, tween.generation) && r->complete && r->autoKill) KillRecord(tween.slot, true);
}

void TweenManager::Kill(TweenHandle tween, bool complete) {
    TweenRecord* r = Lookup(tween);
    if (!r || r->parent != kNoSlot) return;
    Busy busy(*this);
    // Nested callbacks stay silent here, while the tween's own onComplete fires before its onKill.
    // An endless tween is not completed, only killed.
    if (complete) CompleteRecord(tween.slot, false);
    if (Alive(tween.slot, tween.generation)) KillRecord(tween.slot, true);
}

bool TweenManager::Matches(const TweenRecord& r, const TweenId& key) const {
    switch (key.GetKind()) {
        case TweenId::Kind::None:
            return false;
        case TweenId::Kind::Object:
            if (r.targetId && r.targetId == key.GetObjectId()) return true;
            break;
        case TweenId::Kind::Pointer:
            // Engine objects are matched by identity above, so an address counts only for targets
            // that have none.
            if (!r.targetId && r.targetPointer && r.targetPointer == key.GetPointer()) return true;
            break;
        default:
            break;
    }
    // Whatever its kind, the key may also be the tween's id.
    return r.hasId && r.extras->id == key;
}

int TweenManager::KillMatching(const TweenId& key, bool complete) {
    if (!key.IsSet()) return 0;
    // Keeps the list from being compacted while it is walked, since the callbacks below may kill
    // further tweens.
    Busy busy(*this);
    int count = 0;
    for (auto& list : lists_)
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            // The walk goes by index up to the length at its start: callbacks may append to this
            // list, and those tweens are not visited.
            uint32_t slot = list[i];
            if (slot == kNoSlot) continue;
            TweenRecord& r = Rec(slot);
            if (!r.active || !Matches(r, key)) continue;
            if (!BoundAlive(r)) {
                // With its object gone the tween is only cleared away: no callbacks, and not
                // counted.
                KillRecord(slot, false);
                continue;
            }
            const uint32_t generation = r.generation;
            if (complete) CompleteRecord(slot, false);
            if (Alive(slot, generation)) KillRecord(slot, true);
            ++count;
        }
    return count;
}

int TweenManager::CompleteMatching(const TweenId& key, bool withCallbacks) {
    if (!key.IsSet()) return 0;
    Busy busy(*this);
    int count = 0;
    for (auto& list : lists_)
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            uint32_t slot = list[i];
            if (slot == kNoSlot) continue;
            TweenRecord& r = Rec(slot);
            // Finished and endless tweens are passed over and do not add to the count.
            if (!r.active || r.complete || r.loops < 0 || !Matches(r, key)) continue;
            if (!BoundAlive(r)) {
                KillRecord(slot, false);
                continue;
            }
            const uint32_t generation = r.generation;
            CompleteRecord(slot, withCallbacks);
            // With autoKill off, the finished tween stays in the pool and can be restarted.
            if (Alive(slot, generation) && r.complete && r.autoKill) KillRecord(slot, true);
            ++count;
        }
    return count;
}

bool TweenManager::IsTweening(const TweenId& key, bool alsoCheckIfPlaying) const {
    if (!key.IsSet()) return false;
    // Only roots are in the lists, so a tween inside a sequence is not found by its own key.
    // Nothing here runs user code, so plain iteration is enough.
    for (auto& list : lists_)
        for (uint32_t slot : list) {
            if (slot == kNoSlot) continue;
            const TweenRecord& r = Rec(slot);
            if (r.active && BoundAlive(r) && Matches(r, key) && (!alsoCheckIfPlaying || (r.playing && !r.complete)))
                return true;
        }
    return false;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int count = 0;
    for (auto& list : lists_)
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            uint32_t slot = list[i];
            if (slot == kNoSlot) continue;
            // A listed slot is an active one, because KillRecord takes it off the list as soon as
            // it goes inactive.
            const uint32_t generation = Rec(slot).generation;
            if (!BoundAlive(Rec(slot))) {
                KillRecord(slot, false);
                continue;
            }
            if (complete) CompleteRecord(slot, false);
            if (Alive(slot, generation)) KillRecord(slot, true);
            ++count;
        }
    return count;
}

// Ends a tween and everything nested in it. The record stays readable until the outermost Busy
// ends, so callers up the stack may still hold references to it.
void TweenManager::KillRecord(uint32_t slot, bool fireKill) {
    TweenRecord& r = Rec(slot);
    if (!r.active) return;
    Busy busy(*this);
    // Cleared before any callback, so an onKill that kills the same tween again returns at the
    // check above.
    r.active = false;
    RemoveFromList(slot);
    if (r.kind == TweenKind::Sequence)
        --liveSequences_;
    else
        --liveTweens_;
    if (fireKill && r.kind != TweenKind::Callback) Fire(slot, &TweenExtras::onKill);
    // A sequence's onKill comes before those of its children. The links hold throughout, as no
    // record is reset before the stretch ends.
    for (uint32_t c = r.firstChild; c != kNoSlot;) {
        uint32_t next = Rec(c).nextSibling;
        KillRecord(c, fireKill);
        c = next;
    }
    // From here on old handles miss this slot, also after another tween has taken it.
    ++r.generation;
    pendingRelease_.push_back(slot);
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void TweenManager::FixedStep(float dt) {
    // Both clocks get the same step, so ignoreTimeScale makes no difference in this pass.
    RunPass(UpdateType::Fixed, dt, dt);
}

void TweenManager::Update() {
    RunPass(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::LateUpdate() {
    RunPass(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::EndOfFrame() {
    SweepDead();
}

void TweenManager::Shutdown() {
    {
        // The inner scope ends first, so the killed records are given back before the flag below
        // goes up. No onKill is fired.
        Busy busy(*this);
        for (auto& list : lists_)
            for (size_t i = 0, n = list.size(); i < n; ++i)
                if (list[i] != kNoSlot) KillRecord(list[i], false);
    }
    shutDown_ = true;
}

void TweenManager::RunPass(UpdateType type, float scaledDt, float unscaledDt) {
    Busy busy(*this);
    auto& list = lists_[int(type)];
    // Tweens started during the pass wait for the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = list[i];
        if (slot == kNoSlot) continue;
        TweenRecord& r = Rec(slot);
        // Comes before the playing test, so paused and finished tweens are cleared away too once
        // their object is gone.
        if (!BoundAlive(r)) {
            KillRecord(slot, false);
            continue;
        }
        if (!r.playing || r.complete) continue;
        const float dt = r.ignoreTimeScale ? unscaledDt : scaledDt;
        // With time stopped, running tweens and those still in their delay have nothing to do. One
        // that is due but not started goes on, so it takes up its start value even at a time scale
        // of 0.
        if (dt <= 0 && (r.startupDone || !r.delayDone)) continue;
        if (AdvanceRunning(r, dt)) continue;
        // Just checked: the write needs no second look unless user code runs first.
        trustedSlot_ = slot;
        // Any user call raises userCalls_ and so ends the trust, because that code may have
        // destroyed the object.
        trustedCalls_ = userCalls_;
        Advance(slot, dt);
        trustedSlot_ = kNoSlot;
    }
}

void TweenManager::SweepDead() {
    // Normal and late tweens are checked by their pass every frame; physics-step ones see no pass in frames
    // without a physics step.
    Busy busy(*this);
    auto& list = lists_[int(UpdateType::Fixed)];
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (list[i] != kNoSlot && !BoundAlive(Rec(list[i]))) KillRecord(list[i], false);
}

// ---------------------------------------------------------------------------------------------------------------
// Timeline

bool TweenManager::AdvanceRunning(TweenRecord& r, float dt) {
    // Most frames of most tweens: started, no callbacks, not reaching the end. The binding was just checked and no
    // user code runs before the write, so this is the general path with nothing left to decide.
    if (r.kind != TweenKind::Tweener || !r.delayDone || !r.startupDone || !r.startFired || r.hasCallbacks || !r.plugin)
        return false;
    const float target = r.elapsed + dt;
    const float d = r.duration;
    // Reaching the end exactly is left to the general path, which sets complete: with d = 2 and 3
    // loops, 5.9 is handled here and 6 is not.
    if (!(d > 0) || (r.loops >= 0 && !(target < d * float(r.loops)))) return false;
    // With d = 2 and target 3.5 this is loop 1 at position 1.5, so t is 0.75, and a yoyo turns it
    // into 0.25.
    const int loop = int(target / d);
    const float position = std::clamp(target - float(loop) * d, 0.0f, d);
    r.elapsed = target;
    r.loopIndex = loop;
    r.completedLoops = loop;
    float t = std::clamp(position / d, 0.0f, 1.0f);
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    r.plugin->apply(r, EaseOf(r, t));
    return true;
}

// Moves a root tween on by dt, with delay, start, timeline and automatic kill in that order.
void TweenManager::Advance(uint32_t slot, float dt) {
    TweenRecord& r = Rec(slot);
    const uint32_t generation = r.generation;
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // Time beyond the delay is not lost: with a delay of 1, 0.9 waited and a dt of 0.25, the
        // timeline starts 0.15 in.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
        r.delayDone = true;
    }
    if ((!r.startupDone || !r.startFired) && !Begin(slot)) return;
    GotoElapsed(slot, r.elapsed + dt, true, true);
    if (Alive(slot, generation) && r.complete && r.autoKill) KillRecord(slot, true);
}

// Reads the start value before onStart is called. False means user code killed the tween and the
// caller must stop.
bool TweenManager::Begin(uint32_t slot) {
    TweenRecord& r = Rec(slot);
    const uint32_t generation = r.generation;
    if (!r.startupDone) Startup(slot);
    if (!Alive(slot, generation)) return false;
    if (!r.startFired) {
        // Set before the call, so an onStart that completes its own tween does not fire it again.
        r.startFired = true;
        if (!Fire(slot, &TweenExtras::onStart)) return false;
    }
    return true;
}

void TweenManager::Startup(uint32_t slot) {
    TweenRecord& r = Rec(slot);
    // Set first, so user code run by the getter does not start the tween a second time.
    r.startupDone = true;
    if (r.kind != TweenKind::Tweener || !r.plugin || !BoundAlive(r)) return;
    ++userCalls_;  // a getter is the caller's code
    r.plugin->startup(r);
    if (r.speedBased) {
        // The duration held a speed until the distance was known.
        const float speed = r.duration;
        // A distance of 10 at speed 5 gives 2 seconds; with no distance function or a speed of 0
        // or less the step is instant.
        const float distance = r.plugin->distance ? r.plugin->distance(r) : 0.0f;
        r.duration = speed > 0 ? distance / speed : 0.0f;
        r.speedBased = false;
    }
}

float TweenManager::EaseOf(const TweenRecord& r, float t) const {
    if (r.useCurve) {
        const AnimationCurve& curve = r.extras->curve;
        // A curve without keys counts as linear.
        if (curve.length() == 0) return t;
        const float last = curve.keys().back().time;
        // Stretches progress over the curve's own time span: when the last key is at 2, t = 0.5
        // reads the curve at 1.
        return curve.Evaluate(last > 0 ? t * last : t);
    }
    // Exact ends, whatever rounding the formulas do.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return EvaluateEase(r.ease == Ease::Unset ? kDefaultEase : r.ease, t, r.overshoot);
}

void TweenManager::ApplyTweener(uint32_t slot, float position, int loopIndex) {
    TweenRecord& r = Rec(slot);
    if (!r.plugin) return;
    // The lookup is saved only for the slot RunPass has just checked, and only while no user code
    // has run since.
    if (!(slot == trustedSlot_ && userCalls_ == trustedCalls_) && !BoundAlive(r)) return;
    // A duration of 0 means the end value at once; if its last loop is an odd yoyo loop, the flip
    // below turns that into the start value.
    float t = r.duration > 0 ? std::clamp(position / r.duration, 0.0f, 1.0f) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
    r.plugin->apply(r, EaseOf(r, t));
}

// Moves a tween forward to target, measured over all its loops. fireOwn covers its own callbacks,
// fireChildren those nested inside. Going back is the work of Rewind and SetChildPosition.
void TweenManager::GotoElapsed(uint32_t slot, float target, bool fireOwn, bool fireChildren) {
    TweenRecord& r = Rec(slot);
    const uint32_t generation = r.generation;
    if (!r.startupDone) {
        Startup(slot);
        if (!Alive(slot, generation)) return;
    }
    if (r.complete) return;
    const float full = r.FullDuration();
    target = std::clamp(target, r.elapsed, full);
    // An endless tween counts as one loop here, which matters only when its duration is 0: it then
    // completes at once.
    const int loops = r.loops < 0 ? 1 : r.loops;
    bool reachesEnd = r.loops >= 0 && target >= full;
    int newLoop;
    float newPos;
    if (r.duration <= 0) {
        newLoop = loops - 1;
        newPos = 0;
        target = 0;
        reachesEnd = true;
    } else if (reachesEnd) {
        // The end belongs to the last loop: 3 loops of 2 seconds finish in loop 2 at position 2,
        // not in loop 3 at position 0.
        newLoop = loops - 1;
        newPos = r.duration;
    } else {
        // With a duration of 2, target 5 is loop 2 at position 1.
        newLoop = int(std::floor(target / r.duration));
        newPos = std::clamp(target - float(newLoop) * r.duration, 0.0f, r.duration);
    }
    const int prevCompleted = r.completedLoops;
    if (r.kind == TweenKind::Tweener) {
        r.elapsed = target;
        r.loopIndex = newLoop;
        ApplyTweener(slot, newPos, newLoop);
        if (!Alive(slot, generation)) return;
        r.completedLoops = reachesEnd ? loops : newLoop;
    } else {
        float curPos = std::clamp(r.elapsed - float(r.loopIndex) * r.duration, 0.0f, r.duration);
        // Crosses loops one by one so the children see each loop's end and callbacks. A 2-second
        // sequence going from 1.5 to 4.5 moves 1.5 to 2, then 0 to 2, then 0 to 0.5.
        while (r.loopIndex < newLoop) {
            MoveSequence(slot, curPos, r.duration, r.loopIndex, fireChildren);
            if (!Alive(slot, generation)) return;
            r.completedLoops = r.loopIndex + 1;
            if (fireOwn && !Fire(slot, &TweenExtras::onStepComplete)) return;
            ++r.loopIndex;
            r.elapsed = float(r.loopIndex) * r.duration;
            curPos = 0;
            // Lets callbacks at time 0 fire again in the new loop.
            r.zeroCallbacksDone = false;
            if (r.loopType == LoopType::Restart) {
                // Children go back latest first, so where several write the same value the
                // earliest one's start value stays.
                for (uint32_t c = r.lastChild; c != kNoSlot; c = Rec(c).prevSibling) {
                    TweenRecord& ch = Rec(c);
                    // A child of zero length keeps elapsed at 0, so complete is what shows that it
                    // has run.
                    if (ch.kind != TweenKind::Callback && ch.startupDone && (ch.elapsed > 0 || ch.complete)) Rewind(c);
                    if (!Alive(slot, generation)) return;
                }
            }
        }
        MoveSequence(slot, curPos, newPos, r.loopIndex, fireChildren);
        if (!Alive(slot, generation)) return;
        r.elapsed = target;
    }
    if (fireOwn && r.hasCallbacks) {
        if (!Fire(slot, &TweenExtras::onUpdate)) return;
        // Tweens report every loop end they passed; sequences reported the inner ones on the way.
        const int ends = r.kind == TweenKind::Tweener ? r.completedLoops - prevCompleted : (reachesEnd ? 1 : 0);
        // A long frame that takes completedLoops from 0 to 2 calls onStepComplete twice.
        for (int k = 0; k < ends; ++k)
            if (!Fire(slot, &TweenExtras::onStepComplete)) return;
    }
    if (reachesEnd) {
        r.completedLoops = loops;
        // Set before onComplete, so a restart from inside that callback clears it again and
        // Advance does not kill the tween.
        r.complete = true;
        if (fireOwn && r.hasCallbacks) Fire(slot, &TweenExtras::onComplete);
    }
}

// Turns a stretch of one loop into the sequence's own time. An odd yoyo loop runs backward: with a
// length of 3, going 0 to 1 becomes 3 to 2.
void TweenManager::MoveSequence(uint32_t slot, float pos0, float pos1, int loopIndex, bool fire) {
    TweenRecord& r = Rec(slot);
    const bool backward = r.loopType == LoopType::Yoyo && (loopIndex & 1);
    float s0 = backward ? r.duration - pos0 : pos0;
    float s1 = backward ? r.duration - pos1 : pos1;
    if (r.duration > 0) {
        // The sequence's ease bends time itself, so an ease that dips can send the children back
        // within a forward loop.
        s0 = r.duration * EaseOf(r, s0 / r.duration);
        s1 = r.duration * EaseOf(r, s1 / r.duration);
    }
    // Backward loops run without any nested callbacks.
    MoveChildren(slot, s0, s1, fire && !backward);
}

void TweenManager::MoveChildren(uint32_t slot, float es0, float es1, bool fire) {
    TweenRecord& seq = Rec(slot);
    const uint32_t generation = seq.generation;
    const bool forward = es1 >= es0;
    // Going back visits the children in reverse, so where several write the same value the
    // earliest added has the last word.
    for (uint32_t c = forward ? seq.firstChild : seq.lastChild; c != kNoSlot;) {
        TweenRecord& ch = Rec(c);
        const uint32_t next = forward ? ch.nextSibling : ch.prevSibling;
        if (ch.kind == TweenKind::Callback) {
            // A callback fires when the sequence passes its time going forward; one at the very start fires once
            // per loop.
            const bool passed = ch.startTime > es0 || (ch.startTime == es0 && es0 <= 0 && !seq.zeroCallbacksDone);
            // The start of the stretch is left out and its end taken in: for moves 0 to 1 and 1 to
            // 2, a callback at 1 fires in the first only.
            if (forward && fire && ch.startTime <= es1 && passed) Fire(c, &TweenExtras::onComplete);
        } else if (es1 < ch.startTime) {
            // The sequence is before this child, so its start value is put back. A child that has
            // not started is left alone and writes nothing early.
            if (ch.startupDone && (ch.elapsed > 0 || ch.complete)) Rewind(c);
        } else {
            const float full = ch.FullDuration();
            // A child starting at 2 with length 1 stays at 1 however far the sequence goes, and
            // once there it is skipped. The check for complete lets a zero-length child through
            // once, though its elapsed already equals local.
            const float local = std::min(es1 - ch.startTime, full);
            if (!ch.startupDone || local != ch.elapsed || (!ch.complete && local >= full))
                SetChildPosition(c, local, fire);
        }
        if (!Alive(slot, generation)) return;
        c = next;
    }
    if (forward) seq.zeroCallbacksDone = true;
}

void TweenManager::SetChildPosition(uint32_t slot, float local, bool fire) {
    TweenRecord& ch = Rec(slot);
    const uint32_t generation = ch.generation;
    // GotoElapsed only goes forward, so a smaller local takes the path further down.
    if (!ch.startupDone || local >= ch.elapsed) {
        if (!ch.startupDone) Startup(slot);
        if (!ch.startFired) {
            // Also set on a silent move, so onStart does not turn up late in a later loop.
            ch.startFired = true;
            if (fire && !Fire(slot, &TweenExtras::onStart)) return;
        }
        if (Alive(slot, generation)) GotoElapsed(slot, local, fire, fire);
        return;
    }
    // Going back (a yoyo loop of the sequence): no callbacks.
    const int loop = ch.duration > 0 ? std::min(int(std::floor(local / ch.duration)), std::max(ch.loops, 1) - 1) : 0;
    // The loop is capped at the last one: 3 loops of 1 second at local 3 give loop 2 at position
    // 1.
    const float pos = std::clamp(local - float(loop) * ch.duration, 0.0f, ch.duration);
    if (ch.kind == TweenKind::Tweener) {
        ch.elapsed = local;
        ch.loopIndex = loop;
        // Lowered along with the position, so loop ends passed again going forward count anew.
        ch.completedLoops = loop;
        ch.complete = false;
        ApplyTweener(slot, pos, loop);
    } else if (loop == ch.loopIndex) {
        const float curPos = std::clamp(ch.elapsed - float(ch.loopIndex) * ch.duration, 0.0f, ch.duration);
        // Within the same loop the nested children can simply be moved back from the present
        // position.
        MoveSequence(slot, curPos, pos, loop, false);
        if (!Alive(slot, generation)) return;
        ch.elapsed = local;
        ch.completedLoops = loop;
        ch.complete = false;
    } else {
        // In another loop the children's state does not fit, so the nested sequence is put back to
        // its start and replayed silently up to local.
        Rewind(slot);
        if (Alive(slot, generation)) GotoElapsed(slot, local, false, false);
    }
}

// Puts back the start values and clears the progress, but not the startup and onStart flags. No
// tween callbacks fire.
void TweenManager::Rewind(uint32_t slot) {
    TweenRecord& r = Rec(slot);
    const uint32_t generation = r.generation;
    if (r.startupDone) {
        // Uses progress 0 directly, because ApplyTweener takes a zero duration as the end value.
        if (r.kind == TweenKind::Tweener) {
            // The start value, also for an instant step.
            if (r.plugin && BoundAlive(r)) r.plugin->apply(r, EaseOf(r, 0));
        } else if (r.kind == TweenKind::Sequence) {
            // Latest first, so the earliest step's start value is what stays.
            for (uint32_t c = r.lastChild; c != kNoSlot; c = Rec(c).prevSibling) {
                TweenRecord& ch = Rec(c);
                if (ch.kind != TweenKind::Callback && ch.startupDone && (ch.elapsed > 0 || ch.complete)) Rewind(c);
                if (!Alive(slot, generation)) return;
            }
        }
    }
    // Writing the start value may run user code that kills the tween, whose record is then left as
    // it is.
    if (!Alive(slot, generation)) return;
    r.elapsed = 0;
    r.loopIndex = 0;
    r.completedLoops = 0;
    r.complete = false;
    r.zeroCallbacksDone = false;
}

void TweenManager::CompleteRecord(uint32_t slot, bool withCallbacks) {
    TweenRecord& r = Rec(slot);
    if (!r.active || r.complete || r.loops < 0) return;
    r.delayDone = true;
    // What is left of the delay is skipped, not waited for.
    r.delayElapsed = r.delay;
    // A tween completed before its first update still reads its start value and fires onStart
    // first.
    if (!Begin(slot)) return;
    GotoElapsed(slot, r.FullDuration(), true, withCallbacks);
}

// ---------------------------------------------------------------------------------------------------------------
// Binding and callbacks

bool TweenManager::BoundAlive(const TweenRecord& r) {
    // An empty id means no such binding, so a tween with none of the three counts as alive.
    if (r.writeId && !ObjectStore::Resolve(r.writeId)) return false;
    // The target is often the written object itself, and the comparison saves a second lookup.
    if (r.targetId && !(r.targetId == r.writeId) && !ObjectStore::Resolve(r.targetId)) return false;
    if (r.linkId && !ObjectStore::Resolve(r.linkId)) return false;
    return true;
}

// A nested tween's callback is also held back when an object of any sequence around it is gone.
bool TweenManager::ChainBound(uint32_t slot) const {
    for (uint32_t s = slot; s != kNoSlot; s = Rec(s).parent)
        if (!BoundAlive(Rec(s))) return false;
    return true;
}

// Runs one callback if there is one. The result tells whether the tween is still alive, not
// whether anything was called.
bool TweenManager::Fire(uint32_t slot, std::function<void()> TweenExtras::*which) {
    TweenRecord& r = Rec(slot);
    const uint32_t generation = r.generation;
    if (!r.hasCallbacks) return Alive(slot, generation);
    std::function<void()>& stored = r.extras->*which;
    if (!stored || !ChainBound(slot)) return Alive(slot, generation);
    // Called from a local, so a callback may replace itself or kill its tween while it runs.
    std::function<void()> call = std::move(stored);
    // A moved-from function may still hold something; emptied, the slot later shows whether the
    // callback put in a replacement.
    stored = nullptr;
    ++userCalls_;
    // Keeps the record and its extras from being reset before the callback is put back below.
    Busy busy(*this);
    try {
        call();
    } catch (const std::exception& e) {
        // A callback that throws is logged and the pass goes on with the other tweens.
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in a tween callback");
    }
    // Goes back for the next loop or restart, unless the tween was killed meanwhile or the
    // callback replaced itself.
    if (r.generation == generation && !stored) stored = std::move(call);
    return Alive(slot, generation);
}

}  // namespace engine
