/*
 * Checks plane construction, point queries, ray hits and flipping, mostly on one shared constant
 * floor at y = 2. Its normal points up, so expected distances are simply y - 2 and can be read off
 * each case.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

// The floor raised to y = 2, facing up.
const Plane kFloor(Vector3::up() * 5.0f, Vector3(3.0f, 2.0f, -7.0f));

TEST(PlaneTest, ConstructionNormalisesAndMeasuresFromTheOrigin) {
    EXPECT_EQ(kFloor.normal, Vector3::up());
    // The distance is -Dot((0, 1, 0), (3, 2, -7)) = -2; the point's x and z drop out.
    EXPECT_EQ(kFloor.distance, -2.0f);
    // Clockwise seen from above gives an upward normal.
    const Plane fromPoints({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::up(), 1e-6f));
    EXPECT_TRUE(Near(fromPoints.distance, -1.0f, 1e-6f));
    // Only the normal is rescaled: the 4 is taken as given and not divided by the input normal's
    // length of 2.
    const Plane byDistance({0.0f, 0.0f, -2.0f}, 4.0f);
    EXPECT_EQ(byDistance.normal, Vector3::back());
    EXPECT_TRUE(Near(byDistance.GetDistanceToPoint(Vector3::zero()), 4.0f));
}

TEST(PlaneTest, DistanceSideAndClosestPoint) {
    struct Case {
        Vector3 point;
        float distance;
        bool side;
    };
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, 3.0f, true},
        {{9.0f, -1.0f, 4.0f}, -3.0f, false},
        {{1.0f, 2.0f, 1.0f}, 0.0f, false},  // on the plane: not strictly in front
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(kFloor.GetDistanceToPoint(c.point), c.distance)) << c.point;
        EXPECT_EQ(kFloor.GetSide(c.point), c.side) << c.point;
        // Projection moves a point only along the normal, so x and z are kept and y becomes 2.
        EXPECT_TRUE(Near(kFloor.ClosestPointOnPlane(c.point), {c.point.x, 2.0f, c.point.z})) << c.point;
    }
    EXPECT_TRUE(kFloor.SameSide({0.0f, 3.0f, 0.0f}, {7.0f, 9.0f, 1.0f}));
    EXPECT_FALSE(kFloor.SameSide({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
}

TEST(PlaneTest, RaycastReportsTheDistanceAlongTheRay) {
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {Ray({0.0f, 10.0f, 0.0f}, Vector3::down()), true, 8.0f},
        {Ray({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 1.0f}), true, 11.3137085f},  // 8 × √2 along the diagonal
        {Ray({0.0f, 10.0f, 0.0f}, Vector3::up()), false, -8.0f},             // plane behind: negative distance
        {Ray({0.0f, 10.0f, 0.0f}, Vector3::right()), false, 0.0f},           // parallel
        {Ray({0.0f, -1.0f, 0.0f}, Vector3::up()), true, 3.0f},               // from below works too
    };
    for (const Case& c : cases) {
        // The starting 99 shows that Raycast writes enter even when it returns false, as in the
        // parallel case where 0 is expected.
        float enter = 99.0f;
        EXPECT_EQ(kFloor.Raycast(c.ray, enter), c.hit) << c.ray;
        EXPECT_TRUE(Near(enter, c.enter, 1e-5f)) << c.ray;
    }
}

TEST(PlaneTest, FlipTurnsTheSidesAround) {
    const Plane p = kFloor.Flipped();
    EXPECT_EQ(p.normal, Vector3::down());
    EXPECT_EQ(p.distance, 2.0f);
    // The origin is 2 below the floor, so its distance changes from -2 to 2 and it moves to the
    // positive side.
    EXPECT_TRUE(p.GetSide({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(p.GetSide({0.0f, 3.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
