#pragma once
// A box collider: an oriented box of `size` around `center`, in the object's local space (scaled with it).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    ///@name Shape (local space)
    /// Centre of the box.
    Vector3 GetCenter() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Full size of the box along each local axis.
    Vector3 GetSize() const { return size_; }
    void SetSize(const Vector3& size);

    Vector3 GetShapeCenter() const override { return center_; }
    float GetVolume(const Vector3& lossyScale) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
