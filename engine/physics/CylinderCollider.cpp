/*
 * Builds a Bullet cylinder, and computes its volume, from a radius, a height and an axis under a
 * given scale. Setters store the value before notifying, so whatever reacts sees the new one.
 */
#include "engine/physics/CylinderCollider.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include "engine/core/Errors.h"

namespace engine {

void CylinderCollider::SetCenter(const Vector3& center) {
    center_ = center;
    NotifyShapeChanged();
}

void CylinderCollider::SetRadius(float radius) {
    radius_ = radius;
    NotifyShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    height_ = height;
    NotifyShapeChanged();
}

void CylinderCollider::SetDirection(int direction) {
    // Checked before storing, because the direction indexes the scale vector.
    if (direction < 0 || direction > 2) throw ArgumentError("Cylinder direction must be 0, 1 or 2", "direction");
    direction_ = direction;
    NotifyShapeChanged();
}

float CylinderCollider::GetVolume(const Vector3& s) const {
    // The larger cross scale keeps the section round. With direction 1, radius 0.5, height 2 and
    // scale (2,3,-4), r is 2 and the volume 24π.
    float cross = Mathf::Max(Mathf::Abs(s[(direction_ + 1) % 3]), Mathf::Abs(s[(direction_ + 2) % 3]));
    float r = Mathf::Abs(radius_) * cross;
    return Mathf::PI * r * r * Mathf::Abs(height_ * s[direction_]);
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const Vector3& s) {
    float cross = Mathf::Max(Mathf::Abs(s[(direction_ + 1) % 3]), Mathf::Abs(s[(direction_ + 2) % 3]));
    // The minimum keeps a zero size or scale from producing a flat shape.
    float r = Mathf::Max(Mathf::Abs(radius_) * cross, 1e-4f);
    float half = Mathf::Max(Mathf::Abs(height_ * s[direction_]) * 0.5f, 1e-4f);
    // Bullet takes half extents, with half the height on the cylinder's axis.
    switch (direction_) {
        case 0:
            return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
        case 2:
            return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
        default:
            return std::make_unique<btCylinderShape>(btVector3(r, half, r));
    }
}

}  // namespace engine
