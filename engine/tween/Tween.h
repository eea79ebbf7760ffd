#pragma once
// Handles to running tweens. A handle is a small value (a TweenHandle) that is safe to keep after its tween
// has ended: every call on a dead handle does nothing and every query answers as for a killed tween.
//
// Settings are fluent and return the handle, so a tween reads as one expression:
//     DOScale(transform, 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetLink(gameObject);
// A tween starts playing by itself on its first update after creation (after its delay), reading its start value
// then. Once a tween is put into a sequence the sequence drives it and its own controls do nothing.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;
class GameObject;
class TweenManager;

/// The settings, controls and queries shared by Tween and Sequence handles; `Self` is the handle type returned by
/// the fluent calls.
template <class Self>
class TweenControls {
public:
    ///@name Settings (fluent; ignored on a dead handle)
    /// The easing of the tween's progress (default OutQuad for tweens, Linear for sequences).
    Self SetEase(Ease ease) const;
    /// An ease with its overshoot (Back eases only).
    Self SetEase(Ease ease, float overshoot) const;
    /// A curve as the ease: progress t reads the curve at t × (time of its last key).
    Self SetEase(const AnimationCurve& curve) const;
    /// Number of loops (-1 without end, 0 counts as 1) and how each loop starts.
    Self SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
    /// Seconds to wait before the tween starts; played once, not on every loop.
    Self SetDelay(float seconds) const;
    /// Which part of the frame advances the tween, and whether it runs on unscaled time.
    Self SetUpdate(UpdateType updateType, bool ignoreTimeScale = false) const;
    /// Normal update, on unscaled time when `ignoreTimeScale` (it keeps moving while the time scale is 0).
    Self SetUpdate(bool ignoreTimeScale) const;
    /// An id for DOTween::Kill, Complete and IsTweening by id.
    Self SetId(const TweenId& id) const;
    /// The target for DOTween::Kill and IsTweening by target (an engine object or any object by address). An engine
    /// object target also binds the tween: once it is destroyed the tween is killed and its callbacks do not run.
    Self SetTarget(const TweenId& target) const;
    /// Binds the tween to an object's life: killed, without callbacks, once the object is destroyed. It keeps its
    /// state and keeps playing while the object is inactive.
    Self SetLink(const GameObject* link) const;
    /// The end value is an offset from the start value.
    Self SetRelative(bool relative = true) const;
    /// The duration is a speed in units (or degrees) per second; the duration follows from the distance at start.
    Self SetSpeedBased(bool speedBased = true) const;
    /// Whether the tween is killed once complete (default true). A tween that is kept can be restarted.
    Self SetAutoKill(bool autoKill = true) const;

    ///@name Callbacks (bound like the tween: skipped once its target or link object is destroyed)
    /// Once, when the tween first starts playing (after its delay).
    Self OnStart(std::function<void()> callback) const;
    /// After every update that moved the tween.
    Self OnUpdate(std::function<void()> callback) const;
    /// Each time a loop ends.
    Self OnStepComplete(std::function<void()> callback) const;
    /// When the last loop ends (never with endless loops).
    Self OnComplete(std::function<void()> callback) const;
    /// When the tween is killed, by a call or by completing; not when its bound object is destroyed.
    Self OnKill(std::function<void()> callback) const;

    ///@name Control (ignored on dead and nested tweens)
    /// Stops advancing; the tween stays alive where it is.
    Self Pause() const;
    /// Advances again after a pause.
    Self Play() const;
    /// Back to the start values and playing again; with `includeDelay` the start delay is waited again.
    Self Restart(bool includeDelay = true) const;
    /// Jumps to the end and completes (OnComplete runs, then the tween is killed unless kept). With endless loops
    /// it does nothing. Callbacks inside a sequence run only `withCallbacks`.
    void Complete(bool withCallbacks = false) const;
    /// Stops the tween where it is (or at its end when `complete`). OnKill runs.
    void Kill(bool complete = false) const;

    ///@name State
    /// Not killed (a nested tween is active while its sequence is).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    /// Active and all its loops played (only kept tweens stay complete; others are killed at once).
    bool IsComplete() const;
    /// Seconds of one loop, or of all loops (infinite with endless loops). 0 on a dead handle.
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the delay, within the current loop or all loops together. 0 on a dead handle.
    float Elapsed(bool includeLoops = true) const;
    /// Loops played to their end.
    int CompletedLoops() const;
    /// Same as IsActive.
    explicit operator bool() const { return IsActive(); }

    ///@name Handle identity
    /// The pool record the handle names.
    TweenHandle GetHandle() const { return handle_; }
    /// Same tween.
    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.handle_ == b.handle_; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenHandle handle) : handle_(handle) {}
    detail::TweenRecord* Record() const;
    Self Same() const { return static_cast<const Self&>(*this); }

    TweenHandle handle_;
};

/// A handle to a tween, sequence or delayed call. Default-constructed it refers to nothing.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    /// A handle to the record `handle` names (made by the tween manager).
    explicit Tween(TweenHandle handle) : TweenControls(handle) {}
};

extern template class TweenControls<Tween>;

}  // namespace engine
