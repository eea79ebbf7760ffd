/*
 * Holds a capsule's settings and turns them into a Bullet shape and a volume. Setters store the
 * raw value and report the change. GetVolume and CreateShape both pass the raw fields through
 * Scaled, so the mass properties and the collision shape agree on the size.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Errors.h"

namespace engine {

namespace {

struct CapsuleSize {
    float radius;
    float height;  // tip to tip
};

// The radius follows the larger of the two cross axes, the length the capsule's own axis.
CapsuleSize Scaled(float radius, float height, int direction, const Vector3& s) {
    float axis = Mathf::Abs(s[direction]);
    float cross = Mathf::Max(Mathf::Abs(s[(direction + 1) % 3]), Mathf::Abs(s[(direction + 2) % 3]));
    // The floor of 1e-4 keeps a zero radius or scale from giving an empty shape, and the height
    // never drops below two radii. Radius 0.5 and height 2 at scale (1, 3, 1) along Y give radius
    // 0.5 and height 6.
    float r = Mathf::Max(Mathf::Abs(radius) * cross, 1e-4f);
    return {r, Mathf::Max(Mathf::Abs(height) * axis, 2.0f * r)};
}

}  // namespace

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    NotifyShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    NotifyShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) throw ArgumentError("Capsule direction must be 0, 1 or 2", "direction");
    direction_ = direction;
    NotifyShapeChanged();
}

float CapsuleCollider::GetVolume(const Vector3& s) const {
    CapsuleSize c = Scaled(radius_, height_, direction_, s);
    return Mathf::PI * c.radius * c.radius * (c.height - 2.0f * c.radius) +
           4.0f / 3.0f * Mathf::PI * c.radius * c.radius * c.radius;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& s) {
    CapsuleSize c = Scaled(radius_, height_, direction_, s);
    // Bullet wants the length between the cap centres, not tip to tip; Scaled keeps it from going
    // negative.
    float cylinder = c.height - 2.0f * c.radius;
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(c.radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(c.radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(c.radius, cylinder);
    }
}

}  // namespace engine
