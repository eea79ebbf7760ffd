#pragma once
// A sphere collider of `radius` around `center`; the radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    ///@name Shape (local space)
    /// Centre of the sphere.
    Vector3 GetCenter() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Radius before scaling.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

    Vector3 GetShapeCenter() const override { return center_; }
    float GetVolume(const Vector3& lossyScale) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
