/*
 * Implements the fluent settings, controls and queries of tween handles. A handle carries no tween
 * state: calls look its record up through the manager, and without a manager or record they change
 * nothing or return a default. Most settings write straight into the record, while the update
 * type, pausing, restarting, completing and killing are passed to the manager. Some settings are
 * locked once the tween has started or while a sequence owns it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenRecord;

namespace {
// May return null, so each caller checks the result before using it.
TweenManager* Manager() {
    return TweenManager::Find();
}
}  // namespace

// Looked up afresh on each call, since the tween may have ended since the last one. Use the
// pointer at once and don't keep it.
template <class Self>
TweenRecord* TweenControls<Self>::Record() const {
    TweenManager* m = Manager();
    return m ? m->Lookup(handle_) : nullptr;
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // Makes the latest call win: with the flag left on, a curve set earlier would still count
        // as the ease.
        r->useCurve = false;
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease, float overshoot) const {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // The overload without an overshoot leaves this field alone, so a value set here survives
        // a later plain SetEase.
        r->overshoot = overshoot;
        r->useCurve = false;
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetEase(const AnimationCurve& curve) const {
    if (TweenRecord* r = Record()) {
        r->extras->curve = curve;
        r->useCurve = true;
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetLoops(int loops, LoopType loopType) const {
    TweenRecord* r = Record();
    if (r && r->parent == kNoSlot) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 is stored as -1 and 3
        // stays 3.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = loopType;
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) const {
    TweenRecord* r = Record();
    // Ignored once the start has fired or inside a sequence. During the wait it begins the wait
    // again: with 1.5 of 2 seconds waited, SetDelay(1) waits one full second more.
    if (r && r->parent == kNoSlot && !r->startFired) {
        r->delay = std::max(0.0f, seconds);
        r->delayElapsed = 0;
        r->delayDone = r->delay <= 0;
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetUpdate(UpdateType updateType, bool ignoreTimeScale) const {
    if (TweenManager* m = Manager()) m->SetUpdateType(handle_, updateType, ignoreTimeScale);
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool ignoreTimeScale) const {
    // Also sets the update type back to Normal, so calling this after the two-argument form
    // discards the type chosen there.
    return SetUpdate(UpdateType::Normal, ignoreTimeScale);
}

template <class Self>
Self TweenControls<Self>::SetId(const TweenId& id) const {
    if (TweenRecord* r = Record()) {
        r->extras->id = id;
        // Follows the id itself, so passing an unset id removes the tween's id.
        r->hasId = id.IsSet();
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetTarget(const TweenId& target) const {
    if (TweenRecord* r = Record()) {
        // Both fields are replaced together, so nothing of an earlier target remains.
        r->targetId = target.GetObjectId();
        r->targetPointer = target.GetPointer();
    }
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetLink(const GameObject* link) const {
    // A tween has one link: a second call replaces the first, and null removes it.
    if (TweenRecord* r = Record()) r->linkId = link ? link->GetObjectId() : ObjectId{};
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetRelative(bool relative) const {
    TweenRecord* r = Record();
    // Ignored after startup. Unlike loops and delay, it is still accepted on a nested tween that
    // has not started.
    if (r && !r->startupDone) r->relative = relative;
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetSpeedBased(bool speedBased) const {
    TweenRecord* r = Record();
    // Sequences and nested tweens are left out, so their durations stay plain seconds.
    if (r && !r->startupDone && r->parent == kNoSlot && r->kind == detail::TweenKind::Tweener)
        r->speedBased = speedBased;
    return Same();
}

template <class Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Record()) r->autoKill = autoKill;
    return Same();
}

namespace {
// Shared by the five callback setters; `which` selects the slot to fill. Each slot holds one
// function, so a second call replaces the first. The flag is raised even for an empty function, so
// it doesn't prove that a given slot is filled.
template <class Self>
Self SetCallback(const Self& self, TweenRecord* r, std::function<void()> detail::TweenExtras::*which,
                 std::function<void()> callback) {
    if (r) {
        r->extras->*which = std::move(callback);
        r->hasCallbacks = true;
    }
    return self;
}
}  // namespace

template <class Self>
Self TweenControls<Self>::OnStart(std::function<void()> callback) const {
    return SetCallback(Same(), Record(), &detail::TweenExtras::onStart, std::move(callback));
}
template <class Self>
Self TweenControls<Self>::OnUpdate(std::function<void()> callback) const {
    return SetCallback(Same(), Record(), &detail::TweenExtras::onUpdate, std::move(callback));
}
template <class Self>
Self TweenControls<Self>::OnStepComplete(std::function<void()> callback) const {
    return SetCallback(Same(), Record(), &detail::TweenExtras::onStepComplete, std::move(callback));
}
template <class Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) const {
    return SetCallback(Same(), Record(), &detail::TweenExtras::onComplete, std::move(callback));
}
template <class Self>
Self TweenControls<Self>::OnKill(std::function<void()> callback) const {
    return SetCallback(Same(), Record(), &detail::TweenExtras::onKill, std::move(callback));
}

template <class Self>
Self TweenControls<Self>::Pause() const {
    if (TweenManager* m = Manager()) m->Pause(handle_, true);
    return Same();
}

template <class Self>
Self TweenControls<Self>::Play() const {
    if (TweenManager* m = Manager()) m->Pause(handle_, false);
    return Same();
}

template <class Self>
Self TweenControls<Self>::Restart(bool includeDelay) const {
    if (TweenManager* m = Manager()) m->Restart(handle_, includeDelay);
    return Same();
}

template <class Self>
void TweenControls<Self>::Complete(bool withCallbacks) const {
    if (TweenManager* m = Manager()) m->Complete(handle_, withCallbacks);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (TweenManager* m = Manager()) m->Kill(handle_, complete);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Record() != nullptr;
}

// The answer comes from the outermost sequence alone. A nested tween's own flags are not
// consulted, so one that has finished still counts as playing while that sequence runs.
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    TweenManager* m = Manager();
    TweenRecord* r = m ? m->Lookup(handle_) : nullptr;
    if (!r) return false;
    // A nested tween plays while its outermost sequence does.
    while (r->parent != kNoSlot) {
        // Parents are stored as slots, not handles, hence the different lookup. A parent that
        // can't be found means not playing.
        TweenRecord* parent = m->LookupSlot(r->parent);
        if (!parent) return false;
        r = parent;
    }
    return r->playing && !r->complete;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    TweenRecord* r = Record();
    return r && r->complete;
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0;
    return includeLoops ? r->FullDuration() : r->duration;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0;
    // The record counts time over all loops, so the loops before the current one are taken off:
    // with a duration of 2, loop index 3 and 7 seconds elapsed, the result is 1.
    return includeLoops ? r->elapsed : r->elapsed - float(r->loopIndex) * r->duration;
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

// The member templates are defined in this source file, so they must be instantiated here for
// other sources to link. A new handle type needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine
