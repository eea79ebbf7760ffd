/*
 * Turns a box's size and scale into a Bullet shape, and reports changes of centre or size through
 * NotifyShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Bullet needs a positive size; a flat box keeps a sliver of thickness.
constexpr float kMinHalfExtent = 1e-4f;
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    NotifyShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    NotifyShapeChanged();
}

float BoxCollider::GetVolume(const Vector3& s) const {
    // A negative scale mirrors the box, so Abs keeps the volume from going negative.
    return Mathf::Abs(size_.x * s.x * size_.y * s.y * size_.z * s.z);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& s) {
    // btBoxShape takes half extents: size 2 at scale -3 gives 3, and size 0 gives 0.0001.
    Vector3 half(Mathf::Max(Mathf::Abs(size_.x * s.x) * 0.5f, kMinHalfExtent),
                 Mathf::Max(Mathf::Abs(size_.y * s.y) * 0.5f, kMinHalfExtent),
                 Mathf::Max(Mathf::Abs(size_.z * s.z) * 0.5f, kMinHalfExtent));
    return std::make_unique<btBoxShape>(physics::ToBt(half));
}

}  // namespace engine
