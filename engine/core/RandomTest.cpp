/*
 * Checks the random streams for replay, bounds and even spread. The statistical tests draw many
 * samples from fixed seeds, so their outcome is the same on each run and the tolerances need only
 * fit that one sequence. Draw gathers a run of values into a vector, which lets whole sequences be
 * compared at once. The last test works on the shared stream, and therefore seeds it first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Errors.h"

using engine::Random;
using engine::RandomGenerator;

namespace {

// Changing this changes how tight the statistical tolerances below are, since the spread of a mean
// shrinks with the square root of the count.
constexpr int kSamples = 20000;

// The element type is whatever `next` returns, so the same helper serves raw 64-bit words and
// ranged ints.
template <class F>
std::vector<decltype(std::declval<F>()())> Draw(int n, F&& next) {
    std::vector<decltype(next())> values;
    values.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values.push_back(next());
    return values;
}

}  // namespace

TEST(RandomGeneratorTest, EqualSeedsReplayAndCopiesContinueTheSameStream) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator other(43);
    const auto first = Draw(8, [&] { return a.NextUInt64(); });
    EXPECT_EQ(first, Draw(8, [&] { return b.NextUInt64(); }));
    EXPECT_NE(first, Draw(8, [&] { return other.NextUInt64(); }));

    // Copied after eight draws, so the comparison shows that a copy continues from the current
    // position and not from the seed.
    RandomGenerator copy = a;
    EXPECT_EQ(Draw(8, [&] { return a.Range(0, 1000); }), Draw(8, [&] { return copy.Range(0, 1000); }));

    // Reseeding must discard all progress: `a` has made 16 draws by now, yet has to repeat its
    // first eight.
    a.InitState(42);
    EXPECT_EQ(Draw(8, [&] { return a.NextUInt64(); }), first);
    // Seed 0 must not leave the generator stuck at zero.
    RandomGenerator zero(0);
    // Zero is a legal single output, so the test asks only that two outputs in a row are not both
    // zero.
    EXPECT_NE(zero.NextUInt64() | zero.NextUInt64(), 0u);
}

TEST(RandomGeneratorTest, IntegerRangeExcludesTheMaximumAndIsUniform) {
    RandomGenerator rng(7);
    std::map<int, int> counts;
    // 120000 draws over the six values -3 to 2 give about 20000 each; the check below allows a
    // deviation of 1000.
    for (int i = 0; i < kSamples * 6; ++i)
        ++counts[rng.Range(-3, 3)];
    // Stops the test here if a value is missing or extra, before the first and last keys are read.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 2);
    for (const auto& [value, count] : counts)
        EXPECT_NEAR(count, kSamples, kSamples * 0.05) << value;
}

TEST(RandomGeneratorTest, IntegerRangeEdgeCases) {
    RandomGenerator rng(11);
    const struct {
        // Covers a range with one possible value, an empty one, a reversed one, and one at the top
        // of int. The empty and reversed ranges return the minimum.
        int min, max, expected;
    } fixed[] = {{0, 1, 0}, {5, 5, 5}, {7, 3, 7}, {INT_MAX - 1, INT_MAX, INT_MAX - 1}};
    for (const auto& c : fixed) {
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(rng.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    }
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The widest range there is: its width doesn't fit an int, so a 32-bit signed subtraction
        // would overflow. Seeing both signs shows that the result isn't stuck in one half.
        const int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomGeneratorTest, FloatsStayInsideTheirInclusiveBounds) {
    RandomGenerator rng(3);
    double sum = 0;
    for (int i = 0; i < kSamples; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = rng.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
        // Reversed bounds must still give values between -1 and 1, which depends on the clamp
        // sorting its limits.
        const float swapped = rng.Range(1.0f, -1.0f);
        ASSERT_GE(swapped, -1.0f);
        ASSERT_LE(swapped, 1.0f);
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // The standard error of this mean is about 0.002, so 0.01 leaves ample room while still
    // catching a skewed stream.
    EXPECT_NEAR(sum / kSamples, 0.5, 0.01);
    // With zero width the random factor is multiplied by 0, so the result is exact.
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomGeneratorTest, PointsFillTheUnitBallCircleAndSphere) {
    RandomGenerator rng(5);
    engine::Vector3 ballSum, sphereSum;
    int ballOuterHalf = 0;
    int sphereCaps = 0;
    for (int i = 0; i < kSamples; ++i) {
        const engine::Vector3 inBall = rng.insideUnitSphere();
        const float ballLength = std::sqrt(inBall.x * inBall.x + inBall.y * inBall.y + inBall.z * inBall.z);
        ASSERT_LE(ballLength, 1.0f);
        // The volume inside radius r is r^3 of the ball, so r = 0.794 splits it in half. Points
        // crowding towards the centre would push the share below 0.5.
        ballOuterHalf += ballLength > std::cbrt(0.5f);  // half the volume lies outside this radius
        ballSum = {ballSum.x + inBall.x, ballSum.y + inBall.y, ballSum.z + inBall.z};

        const engine::Vector2 inCircle = rng.insideUnitCircle();
        ASSERT_LE(inCircle.x * inCircle.x + inCircle.y * inCircle.y, 1.0f);

        const engine::Vector3 onSphere = rng.onUnitSphere();
        ASSERT_NEAR(onSphere.x * onSphere.x + onSphere.y * onSphere.y + onSphere.z * onSphere.z, 1.0f, 1e-5f);
        // Each axis has |coordinate| > 0.5 on half the sphere's area.
        sphereCaps += (std::abs(onSphere.x) > 0.5f) + (std::abs(onSphere.y) > 0.5f) + (std::abs(onSphere.z) > 0.5f);
        sphereSum = {sphereSum.x + onSphere.x, sphereSum.y + onSphere.y, sphereSum.z + onSphere.z};
    }
    EXPECT_NEAR(static_cast<double>(ballOuterHalf) / kSamples, 0.5, 0.02);
    // Each sample adds three axis checks, hence the division by three times the sample count.
    EXPECT_NEAR(static_cast<double>(sphereCaps) / (3 * kSamples), 0.5, 0.02);
    // Both shapes are centred on the origin, so each axis must average near zero; a bias to one
    // side shows here even if the lengths are right.
    for (float mean : {ballSum.x, ballSum.y, ballSum.z, sphereSum.x, sphereSum.y, sphereSum.z}) {
        EXPECT_NEAR(mean / kSamples, 0.0f, 0.02f);
    }
}

TEST(RandomGeneratorTest, ColorHsvStaysInsideTheAskedRanges) {
    RandomGenerator rng(9);
    for (int i = 0; i < 1000; ++i) {
        const engine::Color c = rng.ColorHSV(0.2f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f, 0.1f, 0.2f);
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(c, h, s, v);
        // Hue, saturation and value pass through RGB and back, so they get a small rounding
        // margin. Alpha is not converted and is held to its exact bounds.
        ASSERT_TRUE(h >= 0.2f - 1e-4f && h <= 0.3f + 1e-4f) << h;
        ASSERT_TRUE(s >= 0.5f - 1e-4f && s <= 0.6f + 1e-4f) << s;
        ASSERT_TRUE(v >= 0.7f - 1e-4f && v <= 0.8f + 1e-4f) << v;
        ASSERT_TRUE(c.a >= 0.1f && c.a <= 0.2f) << c.a;
    }
    // Equal bounds fix each component: hue 0 at full saturation and value is pure red, and alpha
    // falls back to its default of 1.
    const engine::Color red = rng.ColorHSV(0, 0, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 1.0f);
}

TEST(RandomGeneratorTest, SystemRandomCallsCheckTheirArguments) {
    RandomGenerator rng(13);
    for (int i = 0; i < 1000; ++i) {
        const int any = rng.Next();
        ASSERT_GE(any, 0);
        ASSERT_LT(any, INT_MAX);
        const int below = rng.Next(10);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 10);
        const int between = rng.Next(-5, 5);
        ASSERT_GE(between, -5);
        ASSERT_LT(between, 5);
    }
    // An empty range is allowed and yields the minimum; only a negative maximum or reversed bounds
    // throw.
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(4, 4), 4);
    EXPECT_THROW(rng.Next(-1), engine::ArgumentError);
    EXPECT_THROW(rng.Next(5, 4), engine::ArgumentError);
}

TEST(RandomTest, TheSharedStreamReplaysAfterInitState) {
    Random::InitState(1234);
    const auto first = Draw(16, [] { return Random::Range(0, 100); });
    // Drawn after the sixteen integers, so the later match also shows that they advanced the
    // stream equally both times.
    const float f = Random::value();
    Random::InitState(1234);
    EXPECT_EQ(Draw(16, [] { return Random::Range(0, 100); }), first);
    EXPECT_EQ(Random::value(), f);
    EXPECT_EQ(Random::Range(3, 3), 3);

    // Saving and restoring the shared state replays it too.
    const RandomGenerator saved = Random::Shared();
    const float next = Random::Range(0.0f, 10.0f);
    // Assigning through the reference overwrites the shared state itself, so the next draw
    // repeats.
    Random::Shared() = saved;
    EXPECT_EQ(Random::Range(0.0f, 10.0f), next);
}
