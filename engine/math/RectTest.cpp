/*
 * Checks Rect's edges, setters, containment, overlap and normalised coordinates against one shared
 * constant rectangle. The setter checks work on a copy and build on each other, so their order
 * matters. Containment and overlap each run a table of cases, then try a rectangle of negative
 * size, which matches only when the extra flag is passed.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

const Rect kRect(10.0f, 20.0f, 30.0f, 40.0f);  // x 10..40, y 20..60

TEST(RectTest, EdgesCentreAndMinMaxRect) {
    EXPECT_EQ(kRect.xMax(), 40.0f);
    EXPECT_EQ(kRect.yMax(), 60.0f);
    EXPECT_EQ(kRect.center(), Vector2(25.0f, 40.0f));
    EXPECT_EQ(Rect::MinMaxRect(10.0f, 20.0f, 40.0f, 60.0f), kRect);
    Rect r = kRect;
    r.SetXMin(0.0f);  // the opposite edge stays
    EXPECT_EQ(r, Rect(0.0f, 20.0f, 40.0f, 40.0f));
    r.SetYMax(30.0f);
    EXPECT_EQ(r.height, 10.0f);
    // By now r is (0, 20, 40, 10), so centring it on the origin puts its minimum at minus half its
    // size.
    r.SetCenter({0.0f, 0.0f});
    EXPECT_EQ(r.min(), Vector2(-20.0f, -5.0f));
}

TEST(RectTest, ContainsIncludesTheMinimumEdgesOnly) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, true},  {{25.0f, 40.0f}, true},  {{40.0f, 30.0f}, false},
        {{20.0f, 60.0f}, false}, {{9.99f, 30.0f}, false}, {{39.99f, 59.99f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kRect.Contains(c.point), c.inside) << c.point;
    }
    // Spans the same x 10..40 and y 20..60 as kRect, measured backwards from the far corner.
    const Rect inverted(40.0f, 60.0f, -30.0f, -40.0f);
    EXPECT_FALSE(inverted.Contains(Vector3(25.0f, 40.0f, 0.0f)));
    EXPECT_TRUE(inverted.Contains(Vector3(25.0f, 40.0f, 0.0f), true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{30.0f, 50.0f, 20.0f, 20.0f}, true},
        {{40.0f, 20.0f, 10.0f, 10.0f}, false},  // touching the right edge
        {{0.0f, 0.0f, 100.0f, 100.0f}, true},   // contains it
        {{15.0f, 61.0f, 5.0f, 5.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kRect.Overlaps(c.other), c.overlaps) << c.other;
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(kRect), c.overlaps) << c.other;
    }
    const Rect inverted(50.0f, 70.0f, -20.0f, -20.0f);  // x 30..50, y 50..70
    EXPECT_FALSE(kRect.Overlaps(inverted));
    EXPECT_TRUE(kRect.Overlaps(inverted, true));
}

TEST(RectTest, NormalizedCoordinates) {
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(kRect, {0.5f, 0.25f}), {25.0f, 30.0f}));
    EXPECT_TRUE(Near(Rect::PointToNormalized(kRect, {25.0f, 30.0f}), {0.5f, 0.25f}));
    // Unclamped this would be (100 - 10) / 30 = 3 and (0 - 20) / 40 = -0.5.
    EXPECT_TRUE(Near(Rect::PointToNormalized(kRect, {100.0f, 0.0f}), {1.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
