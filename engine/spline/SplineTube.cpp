/*
 * Turns a path into a tube mesh and shows it through the MeshFilter on the same object. Rebuild
 * samples the path at even percents, sets a ring of vertices across each sample, joins
 * neighbouring rings with triangles and hands the arrays to a mesh that it makes once and refills
 * later. The property setters only store values, so a change shows after the next Rebuild.
 */
#include "engine/spline/SplineTube.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"

namespace engine {

FW_REGISTER_COMPONENT(SplineTube, FW_PROPERTY("spline", &SplineTube::GetSpline, &SplineTube::SetSpline),
                      FW_PROPERTY("radius", &SplineTube::GetRadius, &SplineTube::SetRadius),
                      FW_PROPERTY("sides", &SplineTube::GetSides, &SplineTube::SetSides),
                      FW_PROPERTY("rings", &SplineTube::GetRings, &SplineTube::SetRings))

void SplineTube::Rebuild() {
    const SplineComputer* spline = spline_.Get();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!spline || !filter) return;
    // The limits are applied here and not in the setters, so the getters can return a smaller
    // number than the one built with.
    const int sides = std::max(sides_, 3);
    const int rings = std::max(rings_, 1);
    const Transform* self = GetTransform();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    vertices.reserve(size_t((rings + 1) * (sides + 1)));
    normals.reserve(vertices.capacity());
    uvs.reserve(vertices.capacity());
    for (int i = 0; i <= rings; ++i) {
        const float v = float(i) / float(rings);
        const SplineSample sample = spline->Evaluate(v);
        const Vector3 right = sample.rotation * Vector3::right();
        const Vector3 up = sample.rotation * Vector3::up();
        // The seam repeats its first column so u can run to 1.
        for (int j = 0; j <= sides; ++j) {
            const float u = float(j) / float(sides);
            const float angle = u * 2.0f * Mathf::PI;
            const Vector3 out = right * std::cos(angle) + up * std::sin(angle);
            // Samples are in world space, so the radius is added there, in world units, before the
            // point goes into this object's space.
            vertices.push_back(self->InverseTransformPoint(sample.position + out * radius_));
            normals.push_back(self->InverseTransformDirection(out).Normalized());
            uvs.emplace_back(u, v);
        }
    }
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(rings * sides * 6));
    const uint32_t row = uint32_t(sides + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            // a and d are neighbours on one ring, b and c the same columns on the next. With 16
            // sides a row is 17, so the first quad has a = 0, d = 1, b = 17, c = 18.
            const uint32_t a = uint32_t(i) * row + uint32_t(j), b = a + row, c = b + 1, d = a + 1;
            // Clockwise seen from outside.
            triangles.insert(triangles.end(), {a, d, b, d, c, b});
        }

    Mesh* mesh = mesh_.Get();
    if (!mesh) {
        mesh = Mesh::Create(GetGameObject()->GetName() + " Tube");
        mesh_ = mesh;
    }
    // Old triangles could point past the end of a shorter vertex list, so the old content goes
    // first.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    filter->SetSharedMesh(mesh);
}

void SplineTube::OnDestroy() {
    if (Mesh* mesh = mesh_.Get()) Object::Destroy(mesh);
}

}  // namespace engine
