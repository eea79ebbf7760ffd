#pragma once
// A cylinder collider: `height` along a local axis, of `radius`, around `center` (wheels, pillars, drums).
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(const CylinderCollider& other) = default;

    ///@name Shape (local space)
    /// Centre of the cylinder.
    Vector3 GetCenter() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Radius before scaling.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    /// Length along the axis before scaling.
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    /// The local axis of the cylinder: 0 = X, 1 = Y, 2 = Z.
    int GetDirection() const { return direction_; }
    /// Sets the axis; values outside 0-2 are refused with an argument error.
    void SetDirection(int direction);

    Vector3 GetShapeCenter() const override { return center_; }
    float GetVolume(const Vector3& lossyScale) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
