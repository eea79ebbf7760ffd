#pragma once
// Tween shortcuts on rigid bodies: moves and rotations through the body's kinematic moves (MovePosition,
// MoveRotation), advancing on physics steps by default. Written over any engine object with these members, so
// they work with the engine's Rigidbody:
//     Vector3 GetPosition() const;      void MovePosition(Vector3);
//     Quaternion GetRotation() const;   void MoveRotation(Quaternion);
#include <concepts>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugins.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

/// A body that tweens can move: an engine object with a pose read and kinematic moves.
template <class Body>
concept TweenableBody = std::derived_from<Body, Object> && requires(Body& body, Vector3 v, Quaternion q) {
    { body.GetPosition() } -> std::convertible_to<Vector3>;
    body.MovePosition(v);
    { body.GetRotation() } -> std::convertible_to<Quaternion>;
    body.MoveRotation(q);
};

namespace detail {
struct BodyPositionAccess {
    template <class Body>
    static Vector3 Get(Body& body) {
        return body.GetPosition();
    }
    template <class Body>
    static void Set(Body& body, Vector3 v) {
        body.MovePosition(v);
    }
};
struct BodyRotationAccess {
    template <class Body>
    static Quaternion Get(Body& body) {
        return body.GetRotation();
    }
    template <class Body>
    static void Set(Body& body, Quaternion q) {
        body.MoveRotation(q);
    }
};
}  // namespace detail

///@name Rigid body shortcuts (UpdateType::Fixed unless changed with SetUpdate)
/// Moves the body to the world position `endValue` over `duration` seconds.
template <TweenableBody Body>
Tween DOMove(Body* target, Vector3 endValue, float duration) {
    return detail::StartAccessorTween<detail::BodyPositionAccess>(target, endValue, duration, "DOMove")
        .SetUpdate(UpdateType::Fixed);
}

/// Turns the body to the world Euler angles `endValue` (or by them, with the add modes).
template <TweenableBody Body>
Tween DORotate(Body* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast) {
    if (!target) return detail::RefuseNullTarget("DORotate");
    const bool add = mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
    const detail::TweenPlugin& plugin = add ? detail::AxisAddRotatePlugin<Body, detail::BodyRotationAccess>::kPlugin
                                            : detail::EulerRotatePlugin<Body, detail::BodyRotationAccess>::kPlugin;
    return detail::StartTween<Vector3>(plugin, target, endValue, duration, uint8_t(mode)).SetUpdate(UpdateType::Fixed);
}

/// Turns the body to the world rotation `endValue` the shortest way.
template <TweenableBody Body>
Tween DORotateQuaternion(Body* target, Quaternion endValue, float duration) {
    if (!target) return detail::RefuseNullTarget("DORotateQuaternion");
    return detail::StartTween<Quaternion>(detail::QuaternionRotatePlugin<Body, detail::BodyRotationAccess>::kPlugin,
                                          target, endValue, duration)
        .SetUpdate(UpdateType::Fixed);
}

}  // namespace engine
