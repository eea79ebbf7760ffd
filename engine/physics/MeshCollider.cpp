/*
 * Keeps a mesh in local space and turns it into a Bullet shape on request, either a convex hull or
 * a triangle tree. A change of mesh or of convexity calls NotifyShapeChanged once the new state is
 * in place. Shapes are built from scaled copies of the points, so a shape already built does not
 * depend on the stored mesh and survives its replacement.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// Hull margins grow the shape outward; keep them small so the hull sits close to the mesh.
constexpr float kHullMargin = 0.01f;

struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};

// A triangle-mesh shape that owns the triangles it points into (the holder is built first, destroyed last).
class OwningTriangleMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    // Reads the pointer from the holder's member, because the parameter is already empty after the
    // move. The base order makes the holder ready before Bullet's constructor walks the triangles.
    explicit OwningTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : MeshHolder{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

MeshCollider::MeshCollider() : data_(std::make_shared<Data>()) {}

void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles) {
    // Builds a fresh block instead of editing the current one, which copies of this collider may
    // share; they keep the old mesh.
    auto data = std::make_shared<Data>();
    data->vertices.assign(vertices.begin(), vertices.end());
    const int n = int(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // One bad index drops the whole triangle. CreateShape relies on this, since it indexes the
        // vertices without checking.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        data->triangles.insert(data->triangles.end(), {a, b, c});
    }
    data_ = std::move(data);
    NotifyShapeChanged();
}

std::span<const Vector3> MeshCollider::GetVertices() const {
    return data_->vertices;
}
std::span<const int> MeshCollider::GetTriangles() const {
    return data_->triangles;
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    NotifyShapeChanged();
}

float MeshCollider::GetVolume(const Vector3& s) const {
    // The bounding box is close enough for weighting the centre of mass.
    if (data_->vertices.empty()) return 0;
    Vector3 lo = data_->vertices[0], hi = lo;
    for (const Vector3& v : data_->vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // A mirrored scale makes a side negative, hence the absolute value below.
    Vector3 size = Vector3::Scale(hi - lo, s);
    return Mathf::Abs(size.x * size.y * size.z);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& s) {
    const Data& d = *data_;
    if (convex_) {
        if (d.vertices.empty()) return std::make_unique<btEmptyShape>();
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // after the loop does it once.
        for (const Vector3& v : d.vertices)
            hull->addPoint(physics::ToBt(Vector3::Scale(v, s)), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (d.triangles.empty()) return std::make_unique<btEmptyShape>();
    auto triangles = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < d.triangles.size(); i += 3)
        triangles->addTriangle(physics::ToBt(Vector3::Scale(d.vertices[size_t(d.triangles[i])], s)),
                               physics::ToBt(Vector3::Scale(d.vertices[size_t(d.triangles[i + 1])], s)),
                               physics::ToBt(Vector3::Scale(d.vertices[size_t(d.triangles[i + 2])], s)), false);
    return std::make_unique<OwningTriangleMeshShape>(std::move(triangles));
}

}  // namespace engine
