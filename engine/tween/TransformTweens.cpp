/*
 * Starts tweens on a transform's position, rotation and scale. Each function picks an access
 * struct, which names one property's getter and setter at compile time, and passes it on with the
 * end value. Moves and scales go through StartAccessorTween, Euler rotations through RotateTween
 * and punches through PunchTween, while the quaternion rotations check the target and call
 * StartTween themselves. AxisAccess narrows an access struct to one component, with 0, 1 and 2 for
 * x, y and z.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugins.h"

namespace engine {

using detail::AxisAccess;
using detail::StartAccessorTween;
using detail::StartTween;

namespace {
// The access structs share this shape, a static Get and a static Set, because the plugins take
// them as template arguments. The type they exchange is the property's own.
struct PositionAccess {
    static Vector3 Get(Transform& t) { return t.GetPosition(); }
    static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
struct LocalPositionAccess {
    static Vector3 Get(Transform& t) { return t.GetLocalPosition(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
struct LocalScaleAccess {
    static Vector3 Get(Transform& t) { return t.GetLocalScale(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};
// Exchanges quaternions although RotateTween takes Euler angles, so the conversion is left to the
// plugin.
struct RotationAccess {
    static Quaternion Get(Transform& t) { return t.GetRotation(); }
    static void Set(Transform& t, Quaternion q) { t.SetRotation(q); }
};
struct LocalRotationAccess {
    static Quaternion Get(Transform& t) { return t.GetLocalRotation(); }
    static void Set(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
};

// The add modes treat `endValue` as a turn to apply, the others as a pose to reach. Under
// LocalAxisAdd, (-360, 0, 0) makes a full turn and ends in the starting pose; under Fast, 350 to
// 10 degrees turns by +20.
template <class Access>
Tween RotateTween(Transform* target, Vector3 endValue, float duration, RotateMode mode, const char* name) {
    // Must come before StartTween, so that no tween is started on null. The caller gets an
    // inactive handle, on which chained settings do nothing.
    if (!target) return detail::RefuseNullTarget(name);
    const bool add = mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
    const detail::TweenPlugin& plugin = add ? detail::AxisAddRotatePlugin<Transform, Access>::kPlugin
                                            : detail::EulerRotatePlugin<Transform, Access>::kPlugin;
    // The plugin choice only separates adding from not adding. The mode travels along as a byte to
    // tell apart the modes that share a plugin.
    return StartTween<Vector3>(plugin, target, endValue, duration, uint8_t(mode));
}

// `punch` takes the place of the end value but is an amplitude: the tween ends at rest. With rest
// 1, punch 2, vibrato 4, elasticity 1 and linear ease, the quarter marks read 3, -0.333, 1.667 and
// 1.
template <class Plugin>
Tween PunchTween(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity, const char* name) {
    if (!target) return detail::RefuseNullTarget(name);
    Tween tween = StartTween<Vector3>(Plugin::kPlugin, target, punch, duration);
    // StartTween returns only a handle, so the record has to be looked up before the punch options
    // can be stored.
    if (detail::TweenRecord* r = TweenManager::Get().Lookup(tween.GetHandle())) {
        // Slot 0 holds vibrato and slot 1 elasticity. A vibrato of -3 is stored as 0, an
        // elasticity of 1.5 as 1.
        r->option[0] = float(std::max(0, vibrato));
        r->option[1] = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return tween;
}
}  // namespace

Tween DOMove(Transform* target, Vector3 endValue, float duration) {
    return StartAccessorTween<PositionAccess>(target, endValue, duration, "DOMove");
}
Tween DOMoveX(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<PositionAccess, 0>>(target, endValue, duration, "DOMoveX");
}
Tween DOMoveY(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<PositionAccess, 1>>(target, endValue, duration, "DOMoveY");
}
Tween DOMoveZ(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<PositionAccess, 2>>(target, endValue, duration, "DOMoveZ");
}
Tween DOLocalMove(Transform* target, Vector3 endValue, float duration) {
    return StartAccessorTween<LocalPositionAccess>(target, endValue, duration, "DOLocalMove");
}
// Tweens on different axes can run together: from (1, 2, 3), x to 5 and y to 0 stand at (3, 1, 3)
// halfway.
Tween DOLocalMoveX(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalPositionAccess, 0>>(target, endValue, duration, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalPositionAccess, 1>>(target, endValue, duration, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalPositionAccess, 2>>(target, endValue, duration, "DOLocalMoveZ");
}

Tween DORotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    return RotateTween<RotationAccess>(target, endValue, duration, mode, "DORotate");
}
// The axis modes are relative to the local rotation here: WorldAxisAdd turns about the parent
// space's axes, not the scene's.
Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode) {
    return RotateTween<LocalRotationAccess>(target, endValue, duration, mode, "DOLocalRotate");
}
Tween DORotateQuaternion(Transform* target, Quaternion endValue, float duration) {
    if (!target) return detail::RefuseNullTarget("DORotateQuaternion");
    return StartTween<Quaternion>(detail::QuaternionRotatePlugin<Transform, RotationAccess>::kPlugin, target, endValue,
                                  duration);
}
// The start rotation is read on the first update, so a rotation set between this call and that
// update becomes the start.
Tween DOLocalRotateQuaternion(Transform* target, Quaternion endValue, float duration) {
    if (!target) return detail::RefuseNullTarget("DOLocalRotateQuaternion");
    return StartTween<Quaternion>(detail::QuaternionRotatePlugin<Transform, LocalRotationAccess>::kPlugin, target,
                                  endValue, duration);
}

Tween DOScale(Transform* target, Vector3 endValue, float duration) {
    return StartAccessorTween<LocalScaleAccess>(target, endValue, duration, "DOScale");
}
Tween DOScale(Transform* target, float endValue, float duration) {
    return StartAccessorTween<LocalScaleAccess>(target, Vector3(endValue, endValue, endValue), duration, "DOScale");
}
Tween DOScaleX(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalScaleAccess, 0>>(target, endValue, duration, "DOScaleX");
}
Tween DOScaleY(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalScaleAccess, 1>>(target, endValue, duration, "DOScaleY");
}
Tween DOScaleZ(Transform* target, float endValue, float duration) {
    return StartAccessorTween<AxisAccess<LocalScaleAccess, 2>>(target, endValue, duration, "DOScaleZ");
}

// Works on the local position, so `punch` points along the parent's axes.
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween<detail::PunchPlugin<Transform, LocalPositionAccess>>(target, punch, duration, vibrato, elasticity,
                                                                           "DOPunchPosition");
}
Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween<detail::PunchPlugin<Transform, LocalScaleAccess>>(target, punch, duration, vibrato, elasticity,
                                                                        "DOPunchScale");
}
// Needs its own plugin because rotations compose instead of adding per component: at full swing
// the pose is the rest rotation times Euler(punch).
Tween DOPunchRotation(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween<detail::PunchRotationPlugin<Transform, LocalRotationAccess>>(target, punch, duration, vibrato,
                                                                                   elasticity, "DOPunchRotation");
}

}  // namespace engine
