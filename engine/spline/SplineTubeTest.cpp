// The tube mesh around a path: rings at the radius, outward normals, v as the path position.
#include "engine/spline/SplineTube.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(SplineTubeTest, RingsSitAtTheRadiusAroundThePathWithVAsThePathPosition) {
    testing::TestWorld world;
    GameObject* pathObject = GameObject::Create("Path");
    pathObject->GetTransform()->SetPosition({0, 1, 0});
    auto* path = pathObject->AddComponent<SplineComputer>();
    path->SetPoints({{0, 0, 0}, {0, 0, 6}, {6, 0, 12}});
    // The mesh object stands elsewhere: its vertices are in its own space.
    GameObject* meshObject = GameObject::Create("Mesh");
    meshObject->GetTransform()->SetPosition({3, 0, 0});
    meshObject->AddComponent<MeshFilter>();
    auto* tube = meshObject->AddComponent<SplineTube>();
    tube->SetSpline(path);
    tube->SetRadius(1.5f);
    tube->SetSides(8);
    tube->SetRings(10);
    // The step runs Start, which builds the mesh, so the path and the shape must be set before it.
    world.Step();

    const Mesh* mesh = meshObject->GetComponent<MeshFilter>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh, tube->GetBuiltMesh());
    // Ten steps make 11 rings, and 8 sides plus the repeated seam column make 9 vertices in each,
    // 99 in all. Each of the 10 * 8 quads takes two triangles, or 6 indices.
    ASSERT_EQ(mesh->GetVertexCount(), 11 * 9);
    EXPECT_EQ(mesh->GetIndices().size(), size_t(10 * 8 * 6));
    for (int i = 0; i < mesh->GetVertexCount(); ++i) {
        const float v = mesh->GetUVs()[size_t(i)].y;
        // v was stored as the percent the ring was sampled at, so evaluating it again gives the
        // ring's centre.
        const SplineSample at = path->Evaluate(v);
        const Vector3 world = meshObject->GetTransform()->TransformPoint(mesh->GetVertices()[size_t(i)]);
        const Vector3 out = world - at.position;
        EXPECT_NEAR(out.Magnitude(), 1.5f, 1e-3f) << i;
        EXPECT_NEAR(Vector3::Dot(out, at.forward), 0, 1e-3f) << "on the ring's plane, " << i;
        // Normals are in the mesh object's space and out is in world space. They compare directly
        // only because that object is moved but neither turned nor scaled.
        EXPECT_GT(Vector3::Dot(mesh->GetNormals()[size_t(i)], out.Normalized()), 0.999f) << "outward, " << i;
    }
    EXPECT_EQ(mesh->GetUVs().front().y, 0.0f);
    EXPECT_EQ(mesh->GetUVs().back().y, 1.0f);
    // Each triangle faces outward (clockwise seen from outside: the face normal is Cross(b - a, c - a)).
    const auto& idx = mesh->GetIndices();
    const auto& p = mesh->GetVertices();
    // Only the sign matters: the face must point to the same side as its first corner's normal.
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(Vector3::Dot(face, mesh->GetNormals()[idx[t]]), 0) << t;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SplineTubeTest, PlacedCopyFollowsItsOwnPath) {
    testing::TestWorld world;
    GameObject* original = GameObject::Create("Tube");
    auto* path = original->AddComponent<SplineComputer>();
    path->SetPoints({{0, 0, 0}, {0, 0, 4}});
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->GetTransform()->SetParent(original->GetTransform(), false);
    mesh->AddComponent<MeshFilter>();
    mesh->AddComponent<SplineTube>()->SetSpline(path);

    // Copies before the first step, so the copy brings no built mesh and its tube is built in the
    // step below.
    GameObject* copy = GameObject::Instantiate(*original, Vector3(20, 0, 0), Quaternion::identity());
    world.Step();
    const SplineTube* tube = copy->GetComponentInChildren<SplineTube>();
    // The path sits on the root and the tube on a child, so the reference has to lead to the path
    // within the copied tree.
    ASSERT_EQ(tube->GetSpline().Get(), copy->GetComponent<SplineComputer>());
    // Vertex 0 is at angle 0 of the first ring, one radius (1 by default) to the path's right. For
    // a path along +Z that is x = 20 + 1; around the original's path it would be 1.
    const Vector3 first = tube->GetTransform()->TransformPoint(tube->GetBuiltMesh()->GetVertices()[0]);
    EXPECT_NEAR(first.x, 21, 1e-3f) << "around the copy's path, 20 to the right of the original's";
}

}  // namespace
}  // namespace engine
