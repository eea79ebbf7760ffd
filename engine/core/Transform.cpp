/*
 * Stores each pose relative to the parent and derives the world pose on demand. Setters write
 * local values, converting from world space where needed, and end in MarkDirty, which invalidates
 * the cached matrix and rotation of the whole subtree; the next world read that needs them goes
 * through UpdateCache. Parent and child point at each other, while the GameObject of a parentless
 * transform is listed in its scene's roots, if it has a scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Beyond the component base, only the local pose is copied. The copy starts without parent,
// children or valid cache, so it has to be linked into a hierarchy separately.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::DestroyNow() {
    Component::DestroyNow();
}

// Visits descendants even when their cache is already stale, because each of their change stamps
// has to grow as well.
void Transform::MarkDirty() {
    cacheValid_ = false;
    ++changeStamp_;
    hasChanged = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::UpdateCache() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent refreshes its own cache first if needed, so the climb stops at the nearest
        // ancestor whose cache is valid.
        localToWorld_ = parent_->GetLocalToWorldMatrix() * local;
        worldRotation_ = parent_->GetRotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    cacheValid_ = true;
}

const Matrix4x4& Transform::GetLocalToWorldMatrix() const {
    if (!cacheValid_) UpdateCache();
    return localToWorld_;
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return GetLocalToWorldMatrix().Inverse();
}

Vector3 Transform::GetPosition() const {
    if (!parent_) return localPosition_;
    const Matrix4x4& m = GetLocalToWorldMatrix();
    return Vector3(m.m03, m.m13, m.m23);
}

void Transform::SetPosition(const Vector3& position) {
    // The stored value is relative to the parent: under an unrotated parent at (10, 0, 0) with
    // scale 2, world (14, 0, 0) is stored as (2, 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkDirty();
}

Quaternion Transform::GetRotation() const {
    if (!parent_) return localRotation_;
    if (!cacheValid_) UpdateCache();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for the
    // local one.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->GetRotation()) * rotation : rotation;
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = Quaternion::Inverse(parent_->GetRotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    MarkDirty();
}

Vector3 Transform::GetLossyScale() const {
    return parent_ ? Vector3::Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection only rotates, so a move in Self space covers the given distance whatever
    // the scale.
    SetPosition(GetPosition() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * GetRotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 pos = GetPosition();
    SetPositionAndRotation(point + q * (pos - point), q * GetRotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - GetPosition();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return GetLocalToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return GetLocalToWorldMatrix().Inverse().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return GetRotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(GetRotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return GetLocalToWorldMatrix().MultiplyVector(vector);
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return GetLocalToWorldMatrix().Inverse().MultiplyVector(vector);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A hierarchy being destroyed keeps its shape until it is gone, as in the original engine.
    if (GetGameObject()->IsBeingDestroyed()) {
        Debug::LogError("Cannot set the parent of '" + GetGameObject()->GetName() + "' while it is being destroyed.",
                        GetGameObject());
        return;
    }
    if (parent && parent->GetGameObject()->IsBeingDestroyed()) {
        Debug::LogError("Cannot set the parent of '" + GetGameObject()->GetName() + "' to '" +
                            parent->GetGameObject()->GetName() + "' while it is being destroyed.",
                        GetGameObject());
        return;
    }
    // Starts at the new parent itself, so parenting a transform to itself is caught too. A cycle
    // would make the walks in GetRoot and MarkDirty endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("Cannot set the parent of '" + GetGameObject()->GetName() + "' to itself or a descendant.");
            return;
        }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Must be read before the links change, since these getters go through parent_.
    if (worldPositionStays) {
        worldPos = GetPosition();
        worldRot = GetRotation();
        worldScale = GetLossyScale();
    }
    GameObject* go = GetGameObject();
    // A transform belongs to one list at a time, its parent's children or its scene's roots, so it
    // leaves the old one before joining the new one.
    if (parent_)
        std::erase(parent_->children_, this);
    else if (go->scene_)
        go->scene_->RemoveRoot(go);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        go->SetSceneRecursive(parent_->GetGameObject()->scene_);
    } else if (go->scene_) {
        go->scene_->AddRoot(go);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent_->GetRotation()) * worldRot;
            Vector3 ps = parent_->GetLossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's
            // scale is 0 gets 0, which avoids dividing by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local pose is kept, because the world pose now derives from a different
    // parent.
    MarkDirty();
    go->UpdateActiveInHierarchy();
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) throw ArgumentError("Transform child out of bounds", "index");
    return children_[size_t(index)];
}

// Descends one name per pass: "Body/Wheel FL" looks for Body among the children, then for Wheel FL
// among Body's. The first sibling with a matching name is taken, and later ones of the same name
// aren't tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->GetGameObject()->GetName() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return int(std::find(list.begin(), list.end(), this) - list.begin());
    }
    GameObject* go = GetGameObject();
    if (!go->scene_) return 0;
    auto& roots = go->scene_->roots_;
    return int(std::find(roots.begin(), roots.end(), go) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        // Removing first makes the index count positions in the finished list: with A, B, C, D,
        // moving B to 2 leaves A, C, D and then gives A, C, B, D. The clamp uses the shortened
        // size, so a larger index lands at the end.
        list.erase(it);
        size_t at = size_t(std::clamp(index, 0, int(list.size())));
        list.insert(list.begin() + at, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (GetGameObject()->scene_)
        move(GetGameObject()->scene_->roots_, GetGameObject());
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // Loops over a copy, because SetParent erases the child from children_.
    auto children = children_;
    for (Transform* c : children)
        c->SetParent(nullptr, true);
}

}  // namespace engine
