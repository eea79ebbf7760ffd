/*
 * Generates the vertices, normals, texture coordinates and triangles of six basic shapes. Build
 * hands an empty Builder to the generator of the requested shape, then Finish moves the collected
 * arrays into a new Mesh that the caller owns. Get and CreateObject do not build anything here:
 * they take the shared mesh from the RenderSystem, so objects of one shape refer to the same mesh.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Collects vertices and triangles; every triangle is turned to face along its corners' normals, so the
// generators below need not get the winding right by hand.
struct Builder {
    // The first three arrays run in parallel: entry i of each belongs to vertex i, and Add extends
    // them together. Corners where faces with different normals meet therefore need a vertex per
    // face.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return uint32_t(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The corners must already have been added with their normals, since the winding is
        // decided from them. For the quad's first triangle the cross product is (0, 0, 1) while
        // the normals sum to (0, 0, -3); the dot product of -3 makes b and c swap places.
        Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (face.SqrMagnitude() < 1e-12f) return;  // degenerate (poles)
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners may run either way around, but must follow the outline, because the quad is
    // split along the diagonal a-c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a builder makes one mesh and is spent afterwards.
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_unique<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Steps around a full turn, 15 degrees each. Round shapes store 25 vertices per row: the last
// repeats the first position with u = 1 instead of 0, so the texture does not run backwards across
// the seam.
constexpr int kSegments = 24;

void Cube(Builder& b) {
    const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
    // Each face gets four vertices of its own to keep its normal flat. On the top and bottom, up
    // is parallel to n and the cross product would vanish, so right is used. For n = right, u is
    // (0, 0, -1) and v is (0, 1, 0), which keeps the texture upright.
    for (const Vector3& n : axes) {
        // Two axes across the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::Cross(Vector3::up(), n);
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
}

// Rows of a latitude-longitude surface: the polar angle of each row and the height added to it.
void LatLong(Builder& b, const std::vector<std::pair<float, float>>& rows, float radius, float vScale, float vBias) {
    const uint32_t first = uint32_t(b.positions.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        auto [theta, lift] = rows[r];
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2 * Mathf::PI * float(s) / kSegments;
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Vector3 p = n * radius + Vector3(0, lift, 0);
            // The scale and bias map the shape's height to 0..1. The sphere spans y -0.5 to 0.5
            // and uses 1 and -0.5; the capsule spans -1 to 1 and uses 0.5 and 0.
            b.Add(p, n, {float(s) / kSegments, vBias + vScale * (p.y + 1.0f)});
        }
    }
    const uint32_t stride = kSegments + 1;
    for (uint32_t r = 0; r + 1 < rows.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
            uint32_t a = first + r * stride + s;
            // In a row touching a pole two corners coincide, so Triangle drops one half of the
            // quad and keeps the other.
            b.QuadFace(a, a + 1, a + 1 + stride, a + stride);
        }
}

void Sphere(Builder& b) {
    std::vector<std::pair<float, float>> rows;
    const int rings = 16;
    for (int i = 0; i <= rings; ++i)
        rows.push_back({Mathf::PI * float(i) / rings, 0.0f});
    LatLong(b, rows, 0.5f, 1.0f, -0.5f);
}

void Capsule(Builder& b) {
    std::vector<std::pair<float, float>> rows;
    const int half = 8;
    for (int i = 0; i <= half; ++i)
        rows.push_back({0.5f * Mathf::PI * float(i) / half, 0.5f});
    // The equator is repeated with the opposite lift. The strip between the two equator rows, from
    // y = 0.5 to -0.5, becomes the straight side, and both rows have horizontal normals, so
    // shading stays smooth where the caps begin.
    for (int i = 0; i <= half; ++i)
        rows.push_back({0.5f * Mathf::PI * (1.0f + float(i) / half), -0.5f});
    LatLong(b, rows, 0.5f, 0.5f, 0.0f);
}

void Cylinder(Builder& b) {
    const uint32_t stride = kSegments + 1;
    const uint32_t side = uint32_t(b.positions.size());
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2 * Mathf::PI * float(s) / kSegments;
            Vector3 n{std::cos(phi), 0, std::sin(phi)};
            b.Add(n * 0.5f + Vector3(0, row == 0 ? -1.0f : 1.0f, 0), n, {float(s) / kSegments, float(row)});
        }
    for (uint32_t s = 0; s < uint32_t(kSegments); ++s)
        b.QuadFace(side + s, side + s + 1, side + s + 1 + stride, side + s + stride);
    // The caps do not reuse the rim of the side, whose normals point outward rather than along Y.
    // Here y serves as both the height and the direction of the normal.
    for (float y : {-1.0f, 1.0f}) {
        Vector3 n{0, y, 0};
        uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2 * Mathf::PI * float(s) / kSegments;
            b.Add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // Both fans list their corners in the same order although they face opposite ways;
        // Triangle flips the one that needs it.
        for (uint32_t s = 0; s < uint32_t(kSegments); ++s)
            b.Triangle(centre, centre + 1 + s, centre + 2 + s);
    }
}

void Plane(Builder& b) {
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({float(x) - 5.0f, 0, float(z) - 5.0f}, Vector3::up(), {float(x) / cells, float(z) / cells});
    for (uint32_t z = 0; z < uint32_t(cells); ++z)
        for (uint32_t x = 0; x < uint32_t(cells); ++x) {
            // Indices count from 0 with no offset, so the builder must be empty on entry. A row
            // has 11 vertices: for x = 2, z = 1 the corners are 13, 14, 25 and 24.
            uint32_t a = z * (cells + 1) + x;
            b.QuadFace(a, a + 1, a + 2 + cells, a + 1 + cells);
        }
}

void Quad(Builder& b) {
    Vector3 n = Vector3::back();
    uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.QuadFace(i0, i1, i2, i3);
}

}  // namespace

const char* PrimitiveMesh::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached for a value outside the enumerators; Build then returns a mesh of this name without
    // geometry.
    return "Mesh";
}

std::unique_ptr<Mesh> PrimitiveMesh::Build(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Sphere:
            Sphere(b);
            break;
        case PrimitiveType::Capsule:
            Capsule(b);
            break;
        case PrimitiveType::Cylinder:
            Cylinder(b);
            break;
        case PrimitiveType::Cube:
            Cube(b);
            break;
        case PrimitiveType::Plane:
            Plane(b);
            break;
        case PrimitiveType::Quad:
            Quad(b);
            break;
    }
    std::unique_ptr<Mesh> mesh = b.Finish(Name(type));
    // Trampolines and bouncy pads squash: blend shape 0 of the cube and the cylinder flattens them.
    if (type == PrimitiveType::Cube || type == PrimitiveType::Cylinder) mesh->AddSquashBlendShape(kSquashShape);
    return mesh;
}

// The mesh is shared, so a change made through this pointer reaches the objects that use it; Build
// gives a separate one.
Mesh* PrimitiveMesh::Get(PrimitiveType type) {
    return RenderSystem::Get().GetPrimitiveMesh(type);
}

GameObject* PrimitiveMesh::CreateObject(PrimitiveType type, std::string name) {
    GameObject* go = GameObject::Create(name.empty() ? Name(type) : std::move(name));
    go->AddComponent<MeshFilter>()->SetSharedMesh(Get(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Lit));
    return go;
}

}  // namespace engine
