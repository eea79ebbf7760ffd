/*
 * Checks curve evaluation and key editing against values worked out by hand. The evaluation tests
 * go from a single segment to segment search, stepped tangents, wrapping and the ready-made
 * curves. The editing tests then check returned indices, key order, stored tangents and the
 * exceptions for bad indices. Most of them run a table of cases through one loop and print the
 * failing case's input, and each test builds its own curves, so they don't depend on one another.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

constexpr float kInfinity = Mathf::Infinity;

// Times 1 and 1.5 give values above both keys, which a straight blend of 0 and 1 could not. At
// time 1, s is 0.5 and the sum is 0.125 * 4 + 0.125 * 2 + 0.5 * 1 = 1.25.
TEST(AnimationCurveTest, EvaluatesTheHermiteSegmentWithTangentsAsSlopes) {
    // Keys (0, 0) leaving with slope 2 and (2, 1) arriving with slope -1: over a segment of length 2 the
    // Hermite tangents are 4 and -2. Values worked by hand from h00..h11 at s = time / 2.
    const AnimationCurve curve{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)};
    struct Case {
        float time, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f}, {0.5f, 0.8125f}, {1.0f, 1.25f}, {1.5f, 1.3125f}, {2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(curve.Evaluate(c.time), c.expected, 1e-6f)) << c.time;
    }
}

// Uneven spacing, 1 and then 2 units, shows that each segment is scaled by its own length. Time 1
// falls on the middle key, which then serves as the left key of the second segment at t = 0. At
// 2.5, t is 0.75 and the weights are 0.15625 and 0.84375, giving 1.5625 - 8.4375 = -6.875.
TEST(AnimationCurveTest, FindsTheSegmentAroundTheTime) {
    const AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, -10.0f)};
    struct Case {
        float time, expected;
    };
    const Case cases[] = {
        {0.5f, 5.0f},     // flat tangents: halfway is the mean
        {1.0f, 10.0f},    // on a key
        {2.0f, 0.0f},     // middle of the second segment
        {2.5f, -6.875f},  // 10 · h00(0.75) − 10 · h01(0.75)
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(curve.Evaluate(c.time), c.expected, 1e-5f)) << c.time;
    }
}

// Either side's tangent, and either sign of infinity, must turn the segment into a step. The
// comparison is exact because a held value is returned as stored, with no arithmetic on it.
TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    struct Case {
        AnimationCurve curve;
        float time, expected;
    };
    const Case cases[] = {
        {{Keyframe(0.0f, 1.0f, 0.0f, kInfinity), Keyframe(1.0f, 5.0f)}, 0.999f, 1.0f},
        {{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, kInfinity, 0.0f)}, 0.5f, 1.0f},
        {{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, kInfinity, 0.0f)}, 1.0f, 5.0f},  // steps at the key
        {{Keyframe(0.0f, 1.0f, 0.0f, -kInfinity), Keyframe(1.0f, 5.0f)}, 0.5f, 1.0f},
        // Only the segment that touches the infinite tangent steps.
        {{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 2.0f, kInfinity, 0.0f), Keyframe(2.0f, 4.0f)}, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.curve.Evaluate(c.time), c.expected) << c.time;
    }
}

// The keys start at 1 rather than 0, so a wrap that forgot to subtract the first key's time would
// fail. Loop at -0.5 is 1.5 before the first key, which lands 0.5 into the range at time 1.5,
// value 1. PingPong at 5.5 is 4.5 past the start; a full round trip takes 4, so it also lands at
// 1.5.
TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    // A line from (1, 0) to (3, 4): value = 2 (time − 1) inside the keys.
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    const Case cases[] = {
        {WrapMode::ClampForever, 0.0f, 0.0f}, {WrapMode::ClampForever, 5.0f, 4.0f}, {WrapMode::Once, -10.0f, 0.0f},
        {WrapMode::Clamp, 10.0f, 4.0f},       {WrapMode::Default, 4.0f, 4.0f},      {WrapMode::Loop, 4.0f, 2.0f},
        {WrapMode::Loop, 0.0f, 2.0f},         {WrapMode::Loop, 6.5f, 3.0f},         {WrapMode::Loop, -0.5f, 1.0f},
        {WrapMode::PingPong, 4.0f, 2.0f},     {WrapMode::PingPong, 3.5f, 3.0f},     {WrapMode::PingPong, 0.5f, 1.0f},
        {WrapMode::PingPong, 5.5f, 1.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
        // Both modes are set because the cases lie on both sides of the keys.
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_TRUE(Near(curve.Evaluate(c.time), c.expected, 1e-5f))
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Only the mode before the keys is changed here, which shows that the two sides are chosen
    // independently and that the other one clamps by default.
    AnimationCurve mixed = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
    mixed.preWrapMode = WrapMode::Loop;
    EXPECT_TRUE(Near(mixed.Evaluate(0.0f), 2.0f));  // looped before the keys
    EXPECT_TRUE(Near(mixed.Evaluate(4.0f), 4.0f));  // clamped after them
}

// No keys give 0, and a single key gives its value even for a time before it. The ease curve at a
// quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625, below the 0.25 of a straight line.
TEST(AnimationCurveTest, FewKeysAndReadyMadeCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2.0f, 7.0f)}.Evaluate(-3.0f), 7.0f);
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_TRUE(Near(line.Evaluate(0.5f), 2.0f, 1e-6f));
    EXPECT_TRUE(Near(line.Evaluate(1.5f), 4.0f, 1e-6f));
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(ease.Evaluate(0.25f), 0.15625f, 1e-6f));
    EXPECT_TRUE(Near(ease.Evaluate(0.5f), 0.5f, 1e-6f));
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 4.0f, 3.0f).Evaluate(2.5f), 3.0f);
    // Equal times leave one key, so no slope is divided by a zero time difference.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).length(), 1);
}

// Each returned index is the key's place at that moment: the second key goes in front of the
// first, so both calls return 0, and the third lands between them.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesDuplicateTimes) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(2.0f, 4.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 1.0f)), 1);
    // The refused key must also leave the curve untouched, so the length stays 3 and the value at
    // time 1 stays 1.
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 9.0f)), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 1.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
}

// Each case starts from a fresh two-key curve, so the new key is in turn the middle, last and
// first one. After the last key the slope is (10 - 4) / (3 - 2) = 6.
TEST(AnimationCurveTest, AddKeyByValueGetsSmoothTangents) {
    struct Case {
        float time, value, tangent;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 2.0f},    // mean of the slopes 1 (from (0, 0)) and 3 (to (2, 4))
        {3.0f, 10.0f, 6.0f},   // after the last key: slope from (2, 4)
        {-1.0f, 2.0f, -2.0f},  // before the first: slope to (0, 0)
    };
    for (const Case& c : cases) {
        AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(2.0f, 4.0f)};
        int index = curve.AddKey(c.time, c.value);
        // Stops the test on a refused key, since the lines below use the index.
        ASSERT_GE(index, 0);
        EXPECT_TRUE(Near(curve[index].inTangent, c.tangent, 1e-6f)) << c.time;
        EXPECT_TRUE(Near(curve[index].outTangent, c.tangent, 1e-6f)) << c.time;
    }
}

// The steps build on one another, so their order matters.
TEST(AnimationCurveTest, MoveKeyResortsAndKeepsTheOldTimeOnACollision) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
    // Replacing key 0 by an earlier key keeps it first (the bike's "replace key 0 by a key at -1").
    EXPECT_EQ(curve.MoveKey(0, Keyframe(-1.0f, 5.0f)), 0);
    EXPECT_EQ(curve[0], Keyframe(-1.0f, 5.0f));
    // The keys are now at -1, 1 and 2. Moving the first to 3 puts it behind the other two, which
    // shift down by one, hence index 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 7.0f)), 2);
    EXPECT_EQ(curve[2], Keyframe(3.0f, 7.0f));
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 9.0f)), 0);  // time 2 is taken: keeps time 1
    EXPECT_EQ(curve[0], Keyframe(1.0f, 9.0f));
    // With three keys, index 3 is the first invalid one.
    EXPECT_THROW(curve.MoveKey(3, Keyframe()), std::out_of_range);
}

// After the removal only index 0 is left, so 1 and -1 are the nearest bad indices on either side.
TEST(AnimationCurveTest, RemoveKeyAndBadIndices) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    curve.RemoveKey(0);
    ASSERT_EQ(curve.length(), 1);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_THROW(curve.RemoveKey(1), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(-1), std::out_of_range);
    EXPECT_THROW(curve[5], std::out_of_range);
}

// The tangents start at 9, a value no case expects, so a tangent left unwritten on either side
// would show. The cases for keys 0 and 2 are the ends, where the single neighbour's slope is used
// and the weight 0.7 has no effect.
TEST(AnimationCurveTest, SmoothTangentsBlendsTheNeighbourSlopesByWeight) {
    // Slopes: 1 into the middle key, 2 out of it.
    struct Case {
        int index;
        float weight, tangent;
    };
    const Case cases[] = {
        {1, 0.0f, 1.5f}, {1, 1.0f, 1.0f}, {1, -1.0f, 2.0f}, {1, 0.5f, 1.25f}, {0, 0.0f, 1.0f}, {2, 0.7f, 2.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve{Keyframe(0.0f, 0.0f, 9.0f, 9.0f), Keyframe(1.0f, 1.0f, 9.0f, 9.0f),
                             Keyframe(3.0f, 5.0f, 9.0f, 9.0f)};
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_TRUE(Near(curve[c.index].inTangent, c.tangent, 1e-6f)) << c.index << " weight " << c.weight;
        EXPECT_TRUE(Near(curve[c.index].outTangent, c.tangent, 1e-6f)) << c.index << " weight " << c.weight;
    }
}

// Keys can arrive through the constructor or through SetKeys, and both paths must sort them. The
// second call also replaces the earlier keys altogether.
TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSorted) {
    AnimationCurve curve{Keyframe(2.0f, 4.0f), Keyframe(0.0f, 0.0f)};
    EXPECT_EQ(curve[0].time, 0.0f);
    curve.SetKeys({Keyframe(5.0f, 1.0f), Keyframe(3.0f, 2.0f), Keyframe(4.0f, 3.0f)});
    EXPECT_EQ(curve.keys()[0].time, 3.0f);
    EXPECT_EQ(curve.keys()[2].time, 5.0f);
}

}  // namespace
}  // namespace engine
