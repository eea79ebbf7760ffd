/*
 * Checks the implicit conversions of Vector4 to and from the smaller vectors, then its length,
 * projection and stepping with inputs where w matters.
 */
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector4Test, ConversionsDropOrZeroTheMissingComponents) {
    Vector4 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(fromThree, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    Vector4 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    Vector3 three = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(three, Vector3(1.0f, 2.0f, 3.0f));
    Vector2 two = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(two, Vector2(1.0f, 2.0f));
}

TEST(Vector4Test, LengthProjectionAndGuard) {
    EXPECT_TRUE(Near(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Normalized(), {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f));
    // The length equals the guard but does not exceed it, so the result is zero.
    EXPECT_EQ(Vector4(1e-5f, 0.0f, 0.0f, 0.0f).Normalized(), Vector4::zero());
    // Dot product 8 over squared length 4 gives a factor of 2, which puts 2 × 2 = 4 in w.
    EXPECT_TRUE(Near(Vector4::Project({1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.0f, 2.0f}), {0.0f, 0.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector4::MoveTowards(Vector4::zero(), {0.0f, 0.0f, 0.0f, 10.0f}, 4.0f), {0.0f, 0.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector4::Distance(Vector4::zero(), {1.0f, 1.0f, 1.0f, 1.0f}), 2.0f));
}

}  // namespace
}  // namespace engine
