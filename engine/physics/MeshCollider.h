#pragma once
// A collider made from a triangle mesh in the object's local space. Convex: the hull of the vertices, usable on
// any body. Not convex: the triangles themselves, for static level geometry and kinematic bodies only (on a
// dynamic body it is left out with a warning).
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    /// Copies share the mesh data.
    MeshCollider(const MeshCollider& other) = default;

    ///@name Mesh (local space)
    /// Sets the vertices and the triangles (three vertex indices each; indices out of range are dropped).
    void SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    /// The mesh's vertices.
    std::span<const Vector3> GetVertices() const;
    /// The mesh's triangle indices.
    std::span<const int> GetTriangles() const;
    /// True when the collider is the convex hull of the vertices.
    bool IsConvex() const { return convex_; }
    void SetConvex(bool convex);

    float GetVolume(const Vector3& lossyScale) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    struct Data {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
    };
    std::shared_ptr<const Data> data_;
    bool convex_ = false;
};

}  // namespace engine
