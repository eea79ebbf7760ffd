#pragma once
// Conversions between our math types and Bullet's. Bullet's formulas are handedness-agnostic and our quaternion
// algebra is the standard one, so components map one to one.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

static_assert(sizeof(btScalar) == sizeof(float), "Debian's Bullet is built in single precision; match it");

/// Our vector as Bullet's.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
/// Our rotation as Bullet's.
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
/// A pose as Bullet's rigid transform.
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
/// Bullet's vector as ours.
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
/// Bullet's rotation as ours.
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
/// The rotation part of a Bullet transform as ours.
inline Quaternion RotationOf(const btTransform& t) {
    return FromBt(t.getRotation());
}

}  // namespace engine::physics
