// The path of a spline: world-space length, arc-length positions, samples and travel, on a straight and a curved
// path.
#include "engine/spline/SplineComputer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// gtest builds a new fixture for each test, so each test gets its own world and shares no objects
// with another.
class SplineComputerTest : public ::testing::Test {
protected:
    // Puts a path on a new object with the given pose. The points are in that object's space, so
    // an expected world position is the point scaled, then turned, then moved by these arguments.
    SplineComputer* MakePath(std::vector<Vector3> points, Vector3 position = Vector3::zero(),
                             Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
        GameObject* object = GameObject::Create("Path");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetRotation(rotation);
        object->GetTransform()->SetLocalScale(scale);
        auto* path = object->AddComponent<SplineComputer>();
        path->SetPoints(std::move(points));
        return path;
    }
    /// A quarter circle of radius 10 in the XZ plane, through seven points.
    SplineComputer* QuarterCircle() {
        std::vector<Vector3> points;
        for (int i = 0; i <= 6; ++i) {
            // Runs from 0 to a quarter turn in steps of 15 degrees: i = 0 gives the point (0, 0,
            // 10), i = 6 gives (10, 0, 0).
            const float a = float(i) / 6 * Mathf::PI / 2;
            points.emplace_back(10 * std::sin(a), 0, 10 * std::cos(a));
        }
        return MakePath(points);
    }

    testing::TestWorld world;
};

TEST_F(SplineComputerTest, StraightPathHasItsWorldLengthWhereverItsObjectStands) {
    // In the second case the yaw of 90 turns local +Z to world +X, so the local end (0, 0, 10)
    // lands on (1 + 10, 2, 3). In the third the scale of 2 along Z doubles the length to 20,
    // because lengths are measured in world space.
    const struct {
        Vector3 position;
        float yaw;
        Vector3 scale;
        float length;
        Vector3 end;
    } cases[] = {
        {{0, 0, 0}, 0, {1, 1, 1}, 10, {0, 0, 10}},
        {{1, 2, 3}, 90, {1, 1, 1}, 10, {11, 2, 3}},
        {{0, 0, 0}, 0, {1, 1, 2}, 20, {0, 0, 20}},
    };
    for (const auto& c : cases) {
        SplineComputer* path =
            MakePath({{0, 0, 0}, {0, 0, 10}}, c.position, Quaternion::AngleAxis(c.yaw, Vector3::up()), c.scale);
        EXPECT_NEAR(path->CalculateLength(), c.length, 1e-3f) << c.yaw;
        EXPECT_NEAR(path->CalculateLength(0.25f, 0.75f), c.length / 2, 1e-3f);
        EXPECT_NEAR(path->CalculateLength(0.75f, 0.25f), c.length / 2, 1e-3f) << "order does not matter";
        EXPECT_NEAR(path->CalculateLength(-1, 2), c.length, 1e-3f) << "positions are clamped";
        EXPECT_LT(Vector3::Distance(path->Evaluate(0).position, c.position), 1e-4f);
        EXPECT_LT(Vector3::Distance(path->Evaluate(1).position, c.end), 1e-3f);
    }
}

TEST_F(SplineComputerTest, PositionsAreFractionsOfTheLengthAlongACurve) {
    SplineComputer* path = QuarterCircle();
    // The curve through points on the circle stays close to it, so its length is near the arc.s.
    EXPECT_NEAR(path->CalculateLength(), 10 * Mathf::PI / 2, 0.02f);
    // Adds up straight chords, which are slightly shorter than the curve. Each step covers about 9
    // degrees, so a chord is near 20 * sin(4.5 degrees) = 1.5692 against an arc of 1.5708. Ten of
    // them fall about 0.016 short, which the tolerance of 0.02 below leaves room for.
    float walked = 0;
    Vector3 previous = path->Evaluate(0).position;
    for (int i = 1; i <= 10; ++i) {
        const Vector3 p = path->Evaluate(float(i) / 10).position;
        EXPECT_NEAR(Vector3::Distance(p, Vector3::zero()), 10, 0.05f) << i;
        const float step = Vector3::Distance(previous, p);
        EXPECT_NEAR(step, path->CalculateLength() / 10, 0.01f) << "equal steps of position are equal distances";
        walked += step;
        previous = p;
    }
    EXPECT_NEAR(walked, path->CalculateLength(), 0.02f);
}

TEST_F(SplineComputerTest, SampleLooksAlongThePathTangent) {
    SplineComputer* straight = MakePath({{0, 0, 0}, {3, 0, 4}}, {2, 1, 0}, Quaternion::AngleAxis(90, Vector3::up()));
    // The points lie 5 apart, so the unit tangent in object space is (3, 0, 4) / 5 = (0.6, 0,
    // 0.8). The yaw turns it to (0.8, 0, -0.6); the object's position has no part in a direction.
    const Vector3 direction = Quaternion::AngleAxis(90, Vector3::up()) * Vector3(0.6f, 0, 0.8f);
    for (float p : {0.0f, 0.3f, 1.0f}) {
        const SplineSample s = straight->Evaluate(p);
        EXPECT_LT(Vector3::Distance(s.forward, direction), 1e-4f) << p;
        EXPECT_LT(Vector3::Distance(s.rotation * Vector3::forward(), s.forward), 1e-4f) << p;
        EXPECT_GT(Vector3::Dot(s.rotation * Vector3::up(), Vector3::up()), 0.999f) << "upright on a level path";
    }
    SplineComputer* curve = QuarterCircle();
    // Keeps clear of both ends, so p - 0.001 and p + 0.001 are not clamped and the chord stays
    // centred on p. A dot above 0.9999 means the two directions are less than about 0.8 degrees
    // apart.
    for (float p : {0.1f, 0.5f, 0.9f}) {
        const Vector3 chord =
            (curve->Evaluate(p + 0.001f).position - curve->Evaluate(p - 0.001f).position).Normalized();
        EXPECT_GT(Vector3::Dot(curve->Evaluate(p).forward, chord), 0.9999f) << p;
    }
}

TEST_F(SplineComputerTest, TravelStopsOnTheEndsAndComesBackTheWayItWent) {
    SplineComputer* path = QuarterCircle();
    // Used as a distance, the full length overshoots the end from any start inside the path. The
    // clamp must then give the exact end value, hence EXPECT_EQ.
    const float length = path->CalculateLength();
    // Past an end: exactly on it.
    EXPECT_EQ(path->Travel(0.9f, length, SplineDirection::Forward), 1.0f);
    EXPECT_EQ(path->Travel(0.1f, length, SplineDirection::Backward), 0.0f);
    EXPECT_EQ(path->Travel(0.1f, -length, SplineDirection::Forward), 0.0f) << "a negative distance goes back";
    // Exactly the distance left: on the end within the rides' approximate equality.
    for (float from : {0.0f, 0.3f, 0.7f, 0.99f}) {
        EXPECT_TRUE(Mathf::Approximately(path->Travel(from, (1 - from) * length, SplineDirection::Forward), 1)) << from;
        EXPECT_NEAR(path->Travel(1 - from, (1 - from) * length, SplineDirection::Backward), 0, 1e-6f) << from;
    }
    // The path is about 15.7 long, so going 2 adds about 0.127 of it. Even from 0.8 that ends near
    // 0.93, short of the end; a clamped trip could not lead back to its start.
    for (float from : {0.2f, 0.5f, 0.8f})
        for (float d : {0.5f, 2.0f}) {
            const float there = path->Travel(from, d, SplineDirection::Forward);
            EXPECT_NEAR(path->CalculateLength(from, there), d, 1e-4f);
            EXPECT_NEAR(path->Travel(there, d, SplineDirection::Backward), from, 1e-6f) << from << " " << d;
            EXPECT_NEAR(path->Travel(there, -d, SplineDirection::Forward), from, 1e-6f);
        }
}

TEST_F(SplineComputerTest, FollowsItsObjectAndAnswersSafelyWithoutEnoughPoints) {
    SplineComputer* path = MakePath({{0, 0, 0}, {0, 0, 10}});
    // This first query fills the table, so the checks after the move and the rescale would show a
    // stale one.
    EXPECT_NEAR(path->CalculateLength(), 10, 1e-3f);
    path->GetTransform()->SetLocalScale({1, 1, 3});
    path->GetTransform()->SetPosition({0, 5, 0});
    // The Z scale of 3 stretches the 10 units to 30, and the end moves to (0, 5, 0) + (0, 0, 30).
    EXPECT_NEAR(path->CalculateLength(), 30, 1e-3f);
    EXPECT_LT(Vector3::Distance(path->Evaluate(1).position, {0, 5, 30}), 1e-3f);
    path->SetPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_LT(Vector3::Distance(path->Evaluate(1).position, {10, 5, 0}), 1e-3f) << "new points, new table";

    // No point and a single point both make a path of length 0, where a distance cannot be turned
    // into a percent. Travel then returns its start, clamped: 0.4 stays 0.4 and 7 becomes 1. The
    // position need only be finite.
    for (std::vector<Vector3> points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 3}}}) {
        path->SetPoints(points);
        EXPECT_EQ(path->CalculateLength(), 0);
        EXPECT_EQ(path->Travel(0.4f, 5, SplineDirection::Forward), 0.4f);
        EXPECT_EQ(path->Travel(7, 5, SplineDirection::Forward), 1.0f);
        EXPECT_TRUE(std::isfinite(path->Evaluate(0.5f).position.x));
    }
}

}  // namespace
}  // namespace engine
