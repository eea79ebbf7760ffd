#pragma once
// The tweening library's static entry points, shaped like the library the game was written against: capacity,
// the "library alive" check, value tweens through a getter and setter, sequences, and kill / complete / queries by
// id or target. Shortcuts on engine types are in TransformTweens.h, PhysicsTweens.h and UiTweens.h.
//
//     DOTween::To([this] { return _value; }, [this](float v) { _value = v; }, 1.0f, 0.5f).SetLink(gameObject);
//     DOTween::Kill(transform);  // every tween whose target is the transform, without completing
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlugins.h"

namespace engine {

class DOTween {
public:
    DOTween() = delete;

    ///@name Library state
    /// Reserves room for this many running tweens and sequences; beyond it the capacity grows with a warning.
    static void SetTweensCapacity(int tweens, int sequences);
    /// True while the library is running: made (by its first use or a capacity setting) and not yet shut down
    /// with the application. Components check it before starting tweens while being disabled.
    static bool IsAlive();

    ///@name Starting
    /// An empty sequence to build with Append, Join, Insert, intervals and callbacks.
    static engine::Sequence Sequence();
    /// Tweens the value that `getter` reads (float, int, Vector2, Vector3 or Color) to `endValue` over `duration`
    /// seconds, writing each step through `setter`. The start value is read when the tween starts.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue, float duration);
    /// Tweens only the alpha of the colour that `getter` reads.
    template <class Getter, class Setter>
    static Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration);

    ///@name By id or target (top-level tweens only; those inside sequences go with their sequence)
    /// Kills the tweens whose id or target is `targetOrId` (completing them first when `complete`); returns how
    /// many were killed.
    static int Kill(const TweenId& targetOrId, bool complete = false);
    /// Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    /// Completes the tweens whose id or target is `targetOrId`; returns how many.
    static int Complete(const TweenId& targetOrId, bool withCallbacks = false);
    /// True when a tween with this id or target is alive (and playing, when asked).
    static bool IsTweening(const TweenId& targetOrId, bool alsoCheckIfIsPlaying = false);
};

template <class Getter, class Setter>
Tween DOTween::To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue, float duration) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    using Packing = detail::TweenValue<V>;
    TweenManager& manager = TweenManager::Get();
    Tween tween = manager.CreateTweener(&detail::GetterSetterPlugin<V>::kPlugin, nullptr, duration);
    if (detail::TweenRecord* r = manager.Lookup(tween.GetHandle())) {
        Packing::Pack(endValue, r->to);
        r->extras->getter = [get = std::move(getter)](float* out) mutable { Packing::Pack(get(), out); };
        r->extras->setter = [set = std::move(setter)](const float* in) mutable { set(Packing::Unpack(in)); };
    }
    return tween;
}

template <class Getter, class Setter>
Tween DOTween::ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
    using Packing = detail::TweenValue<Color>;
    TweenManager& manager = TweenManager::Get();
    Tween tween = manager.CreateTweener(&detail::GetterSetterAlphaPlugin::kPlugin, nullptr, duration);
    if (detail::TweenRecord* r = manager.Lookup(tween.GetHandle())) {
        r->to[0] = endAlpha;
        r->extras->getter = [get = std::move(getter)](float* out) mutable { Packing::Pack(get(), out); };
        r->extras->setter = [set = std::move(setter)](const float* in) mutable { set(Packing::Unpack(in)); };
    }
    return tween;
}

}  // namespace engine
