/*
 * Derives a Bullet sphere and a volume from the radius and the object's scale, and notifies the
 * collider base whenever centre or radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

namespace {
// Mirrored axes count by size: (-3, 1, 2) gives 3.
float MaxAbs(const Vector3& s) {
    return Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
}
}  // namespace

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    NotifyShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    NotifyShapeChanged();
}

float SphereCollider::GetVolume(const Vector3& s) const {
    float r = Mathf::Abs(radius_) * MaxAbs(s);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& s) {
    // The floor keeps a zero radius or scale from producing a sphere of no size.
    return std::make_unique<btSphereShape>(Mathf::Max(Mathf::Abs(radius_) * MaxAbs(s), 1e-4f));
}

}  // namespace engine
