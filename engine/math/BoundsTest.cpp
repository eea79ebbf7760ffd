/*
 * Checks the box's corner, growth, overlap, distance and ray operations, and the Ray type they
 * use, with hand-worked numbers. One constant box with a different size on each axis serves the
 * Bounds tests, so a mix-up of axes changes the results. Tests that modify a box work on a copy,
 * which keeps them independent of their order.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

// A 2 × 4 × 6 box centred at (1, 2, 3): it spans x 0..2, y 0..4, z 0..6.
const Bounds kBox({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});

// Moving one corner changes both centre and extents. With the minimum x at -2 and the maximum
// still at 2, the centre's x goes from 1 to 0.
TEST(BoundsTest, CornersAndSize) {
    EXPECT_EQ(kBox.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(kBox.min(), Vector3::zero());
    EXPECT_EQ(kBox.max(), Vector3(2.0f, 4.0f, 6.0f));
    Bounds b = kBox;
    b.SetMin({-2.0f, 0.0f, 0.0f});
    EXPECT_EQ(b.max(), kBox.max());  // the other corner stays
    EXPECT_EQ(b.center, Vector3(0.0f, 2.0f, 3.0f));
    b.SetMinMax({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(b.size(), Vector3::one());
}

// The two opposite corners count as inside. The outside points each leave the box along a single
// axis, so every axis is tested by itself.
TEST(BoundsTest, ContainsIncludesTheFaces) {
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, true},   {{0.0f, 0.0f, 0.0f}, true},    {{2.0f, 4.0f, 6.0f}, true},
        {{2.01f, 2.0f, 3.0f}, false}, {{1.0f, -0.01f, 3.0f}, false}, {{1.0f, 2.0f, 6.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBox.Contains(c.point), c.inside) << c.point;
    }
}

// The calls on b build on each other, so each expectation includes the growth before it.
TEST(BoundsTest, EncapsulateAndExpandGrow) {
    Bounds b = kBox;
    b.Encapsulate(Vector3(-1.0f, 2.0f, 10.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 4.0f, 10.0f));
    // This box spans 4 to 6 on each axis: it raises the maximum x and y to 6, while z already
    // reaches 10 and the minimum stays.
    b.Encapsulate(Bounds({5.0f, 5.0f, 5.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(b.max(), Vector3(6.0f, 6.0f, 10.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, 0.0f, 0.0f));
    Bounds e = kBox;
    e.Expand(2.0f);  // size grows by 2, each face moves by 1
    EXPECT_EQ(e.size(), Vector3(4.0f, 6.0f, 8.0f));
    // A negative amount shrinks the box: the z size goes from 8 to 0 around an unchanged centre.
    e.Expand({0.0f, 0.0f, -8.0f});
    EXPECT_EQ(e.size(), Vector3(4.0f, 6.0f, 0.0f));
    EXPECT_EQ(e.center, kBox.center);
}

// The first box spans x from 2 to 4 and touches the shared box. Moved by 0.1 it starts at 2.1 and
// no longer does. The last one ends at z = -1.5, below the face at 0.
TEST(BoundsTest, IntersectsCountsTouching) {
    EXPECT_TRUE(kBox.Intersects(Bounds({3.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f})));  // shares the x = 2 face
    EXPECT_TRUE(kBox.Intersects(Bounds({1.0f, 2.0f, 3.0f}, {0.1f, 0.1f, 0.1f})));  // inside
    EXPECT_FALSE(kBox.Intersects(Bounds({3.1f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(kBox.Intersects(Bounds({1.0f, 2.0f, -2.0f}, {1.0f, 1.0f, 1.0f})));
}

// The squared distance adds up the axes on which the point lies outside: one for a face, two for
// an edge (1 + 4 = 5), three for a corner (1 + 1 + 1 = 3).
TEST(BoundsTest, ClosestPointAndSqrDistance) {
    struct Case {
        Vector3 point, closest;
        float sqrDistance;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f},   // inside: itself
        {{5.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 3.0f}, 9.0f},   // off one face
        {{-1.0f, 6.0f, 3.0f}, {0.0f, 4.0f, 3.0f}, 5.0f},  // off an edge
        {{3.0f, 5.0f, 7.0f}, {2.0f, 4.0f, 6.0f}, 3.0f},   // off a corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBox.ClosestPoint(c.point), c.closest) << c.point;
        EXPECT_TRUE(Near(kBox.SqrDistance(c.point), c.sqrDistance)) << c.point;
    }
}

// Distances are in world units because Ray normalises its direction. From x = -3 to the face at 0
// is 3, even though the direction was given with length 2. From inside, looking up, the entry face
// y = 0 lies 2 behind the origin, hence -2.
TEST(BoundsTest, IntersectRayGivesTheEntryDistance) {
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {Ray({1.0f, 2.0f, -4.0f}, Vector3::forward()), true, 4.0f},
        {Ray({-3.0f, 2.0f, 3.0f}, {2.0f, 0.0f, 0.0f}), true, 3.0f},         // direction normalised by Ray
        {Ray({-1.0f, -1.0f, 3.0f}, {1.0f, 1.0f, 0.0f}), true, 1.4142135f},  // diagonal into the x = 0, y = 0 edge
        {Ray({1.0f, 2.0f, -4.0f}, Vector3::back()), false, 0.0f},           // box behind the origin
        {Ray({5.0f, 2.0f, -4.0f}, Vector3::forward()), false, 0.0f},        // parallel, outside the x slab
        {Ray({1.0f, 2.0f, 3.0f}, Vector3::up()), true, -2.0f},              // starts inside: negative
        {Ray({-1.0f, 5.0f, 3.0f}, {1.0f, 0.0f, 0.0f}), false, 0.0f},        // passes above
    };
    for (const Case& c : cases) {
        float distance = 99.0f;
        EXPECT_EQ(kBox.IntersectRay(c.ray, distance), c.hit) << c.ray;
        // The distance is compared only on a hit, since a miss returns without setting it.
        if (c.hit) {
            EXPECT_TRUE(Near(distance, c.distance, 1e-5f)) << c.ray;
        }
        // The overload without a distance must agree on every case.
        EXPECT_EQ(kBox.IntersectRay(c.ray), c.hit) << c.ray;
    }
}

// The direction (0, 3, 4) has length 5, so walking 5 units adds exactly that vector, and -5 walks
// the same way backwards. A zero direction can't be normalised and is expected to stay zero.
TEST(RayTest, DirectionIsNormalisedAndGetPointWalksAlongIt) {
    const Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 4.0f});
    EXPECT_TRUE(Near(ray.direction, {0.0f, 0.6f, 0.8f}, 1e-6f));
    EXPECT_TRUE(Near(ray.GetPoint(5.0f), {1.0f, 3.0f, 4.0f}, 1e-5f));
    EXPECT_TRUE(Near(ray.GetPoint(-5.0f), {1.0f, -3.0f, -4.0f}, 1e-5f));
    EXPECT_EQ(Ray(Vector3::zero(), Vector3::zero()).direction, Vector3::zero());
}

}  // namespace
}  // namespace engine
