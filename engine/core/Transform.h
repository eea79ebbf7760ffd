#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Local values are stored; world values are derived through the parents and cached until something changes.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    ///@name World pose
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// Euler angles in degrees, each read back in [0, 360).
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    /// World scale, approximate under rotated non-uniform parents, as in the original engine.
    Vector3 GetLossyScale() const;

    ///@name Local pose (relative to the parent)
    const Vector3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    ///@name Axes in world space
    Vector3 GetForward() const { return GetRotation() * Vector3::forward(); }
    Vector3 GetRight() const { return GetRotation() * Vector3::right(); }
    Vector3 GetUp() const { return GetRotation() * Vector3::up(); }
    /// Turns the object so its forward axis points along `forward`.
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up) * GetRotation()); }

    ///@name Moving
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.GetPosition(), worldUp);
    }

    ///@name Space conversions
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    const Matrix4x4& GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;

    ///@name Hierarchy
    Transform* GetParent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one. Null moves to the root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot() const;
    int GetChildCount() const { return int(children_.size()); }
    /// The child at `index`; throws an argument error when out of range.
    Transform* GetChild(int index) const;
    /// A descendant by slash-separated path of names ("Body/Wheel FL"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    const std::vector<Transform*>& GetChildren() const { return children_; }

    ///@name Change tracking (for physics and rendering)
    /// Grows each time this transform's world pose may have changed (its own or an ancestor's edit).
    uint32_t GetChangeStamp() const { return changeStamp_; }
    /// Set on every change, cleared by whoever watches it (the original engine's `hasChanged`).
    bool hasChanged = true;

    bool HasEnabledSwitch() const override { return false; }

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateCache() const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t changeStamp_ = 1;
    mutable bool cacheValid_ = false;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
};

}  // namespace engine
