/*
 * Checks the mesh's index validation, sub-mesh ranges, derived normals, version counter and blend
 * shapes. The tests start from the same four-vertex square, small enough for the expected values
 * to be worked out by hand.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

// A 1 × 1 square in the XY plane, standing on y = 0, facing -Z.
Mesh Square() {
    Mesh m("Square");
    // Vertices go in before triangles, because indices are checked against the vertices present.
    m.SetVertices({{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}});
    m.SetTriangles({0, 1, 2, 2, 3, 0});
    return m;
}

TEST(MeshTest, RefusesTrianglesThatIndexPastTheVertices) {
    Mesh m = Square();
    EXPECT_THROW(m.SetTriangles({0, 1, 4}), ArgumentError);
    // Two indices are in range but do not make a whole triangle.
    EXPECT_THROW(m.SetTriangles({0, 1}), ArgumentError);
    EXPECT_EQ(m.GetIndices().size(), 6u);  // unchanged
}

TEST(MeshTest, SubMeshesKeepTheirOwnIndexRanges) {
    Mesh m = Square();
    m.SetTriangles(std::vector<uint32_t>{2, 3, 0}, 1);
    ASSERT_EQ(m.GetSubMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{2, 3, 0}));
    // Sub-mesh 0 holds six indices, so the next range starts at 6.
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 6u);
}

TEST(MeshTest, RecalculatedNormalsFaceTheClockwiseSide) {
    Mesh m = Square();
    m.RecalculateNormals();
    // For the corners 0, 1, 2 the edges are (0, 1, 0) and (1, 1, 0), whose cross product is (0, 0,
    // -1).
    for (const Vector3& n : m.GetNormals())
        EXPECT_EQ(n, Vector3::back());
}

TEST(MeshTest, EveryChangeGrowsTheVersion) {
    Mesh m = Square();
    uint64_t v = m.GetVersion();
    m.SetColors(std::vector<Color>(4, Color::red()));
    EXPECT_GT(m.GetVersion(), v);
    v = m.GetVersion();
    m.AddSquashBlendShape("Squash");
    EXPECT_GT(m.GetVersion(), v);
}

TEST(MeshTest, SquashShapeFlattensTowardTheBaseInProportionToItsWeight) {
    Mesh m = Square();
    m.AddSquashBlendShape("Squash", 0.5f);
    ASSERT_EQ(m.GetBlendShapeIndex("Squash"), 0);
    EXPECT_EQ(m.GetBlendShapeIndex("Stretch"), -1);
    struct Case {
        float weight;
        float top;    // y of the top edge
        float right;  // x of the right edge
    };
    // At weight 100 the top drops from 1 to 0.5 and the right edge moves from 0.5 to 0.5 * 1.25 =
    // 0.625; weight 50 applies half of each offset, giving 0.75 and 0.5625.
    for (Case c : {Case{0, 1, 0.5f}, Case{100, 0.5f, 0.625f}, Case{50, 0.75f, 0.5625f}}) {
        std::vector<Vector3> p, n;
        m.ApplyBlendShapes({c.weight}, p, n);
        EXPECT_NEAR(p[1].y, c.top, 1e-5f) << "weight " << c.weight;
        EXPECT_NEAR(p[0].y, 0.0f, 1e-5f) << "the base stays";
        EXPECT_NEAR(p[2].x, c.right, 1e-5f) << "weight " << c.weight;
    }
    EXPECT_NEAR(m.GetVertices()[1].y, 1.0f, 1e-6f) << "the mesh itself is untouched";
}

TEST(MeshTest, BlendShapesMustMatchTheVerticesAndGoWhenTheCountChanges) {
    Mesh m = Square();
    // One offset for four vertices is refused.
    EXPECT_THROW(m.AddBlendShape("Bad", {Vector3::up()}), ArgumentError);
    m.AddBlendShape("Lift", std::vector<Vector3>(4, Vector3::up()));
    // Going from four vertices to three drops the shape as well as the triangles.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(m.GetBlendShapeCount(), 0);
    EXPECT_TRUE(m.GetIndices().empty()) << "index 3 no longer exists";
}

}  // namespace
}  // namespace engine
