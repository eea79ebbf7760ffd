/*
 * Checks the generated shapes at two levels. A parameterised test builds each shape in kShapes and
 * walks its raw arrays for size, unit normals, texture range and winding, which needs no running
 * world. The last test creates a TestWorld, because shared meshes and the built-in material come
 * from the render system.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

struct Shape {
    PrimitiveType type;
    Vector3 size;  // of the bounds
    bool closed;   // every normal points away from the centre
};

// The plane and the quad pass through their own centre, so a normal dotted with a vertex position
// gives 0 there and the outward check cannot apply.
const Shape kShapes[] = {
    {PrimitiveType::Sphere, {1, 1, 1}, true},   {PrimitiveType::Capsule, {1, 2, 1}, true},
    {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Cube, {1, 1, 1}, true},
    {PrimitiveType::Plane, {10, 0, 10}, false}, {PrimitiveType::Quad, {1, 1, 0}, false},
};

class PrimitiveMeshShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshShapes, HasTheOriginalSizeAndFacesOutwardWithClockwiseFronts) {
    const Shape& shape = GetParam();
    auto mesh = PrimitiveMesh::Build(shape.type);
    EXPECT_EQ(mesh->GetBounds().size(), shape.size);
    EXPECT_EQ(mesh->GetBounds().center, Vector3::zero());
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& uv = mesh->GetUVs();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(uv.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(n[i].Magnitude(), 1.0f, 1e-4f);
        EXPECT_TRUE(uv[i].x >= 0 && uv[i].x <= 1 && uv[i].y >= 0 && uv[i].y <= 1);
        if (shape.closed) {
            // With the bounds centred on the origin, a vertex position doubles as the direction
            // away from the centre.
            EXPECT_GT(Vector3::Dot(n[i], v[i]), 0.0f) << "normal " << i << " points inward";
        }
    }
    const auto& idx = mesh->GetIndices();
    // Without this an empty mesh would pass, as the loop below would have nothing to check.
    ASSERT_GT(idx.size(), 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        // Seen from the side the normals point to, the corners run clockwise: Cross(b - a, c - a) points out.
        Vector3 face = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
        Vector3 normals = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
        // A strict comparison also rejects triangles with no area, whose cross product is zero.
        ASSERT_GT(Vector3::Dot(face, normals), 0.0f)
            << "triangle " << t / 3 << " of " << PrimitiveMesh::Name(shape.type);
    }
}

// Names each case after its shape, so a failure reads "Cube" rather than an index.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(PrimitiveMesh::Name(info.param.type)); });

TEST(PrimitiveMeshTest, TheQuadFacesACameraLookingAlongZ) {
    auto quad = PrimitiveMesh::Build(PrimitiveType::Quad);
    EXPECT_EQ(quad->GetNormals()[0], Vector3::back());
}

TEST(PrimitiveMeshTest, ObjectsShareOneMeshPerShapeAndGetTheDefaultMaterial) {
    testing::TestWorld world;
    GameObject* a = PrimitiveMesh::CreateObject(PrimitiveType::Cube);
    GameObject* b = PrimitiveMesh::CreateObject(PrimitiveType::Cube, "Crate");
    EXPECT_EQ(a->GetName(), "Cube");
    EXPECT_EQ(b->GetName(), "Crate");
    Mesh* mesh = a->GetComponent<MeshFilter>()->GetSharedMesh();
    // Compares addresses: the custom object name must not lead to a second mesh.
    EXPECT_EQ(mesh, b->GetComponent<MeshFilter>()->GetSharedMesh());
    EXPECT_EQ(mesh, PrimitiveMesh::Get(PrimitiveType::Cube));
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetSharedMaterial(),
              RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Lit));
}

}  // namespace
}  // namespace engine
