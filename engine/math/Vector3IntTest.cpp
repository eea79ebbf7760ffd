/*
 * Checks the rounding, arithmetic, conversions, clamping and hashing of Vector3Int, with a few
 * matching checks on Vector2Int. Vector3Int compares exactly, so EXPECT_EQ on it allows no
 * tolerance; the float distance goes through Near instead.
 */
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector3IntTest, RoundingFromFloatsFollowsMathf) {
    const Vector3 v(2.5f, -1.5f, 0.6f);
    EXPECT_EQ(Vector3Int::RoundToInt(v), Vector3Int(2, -2, 1));  // halves to even
    // -1.5 floors to -2, away from zero, while its ceiling is -1.
    EXPECT_EQ(Vector3Int::FloorToInt(v), Vector3Int(2, -2, 0));
    EXPECT_EQ(Vector3Int::CeilToInt(v), Vector3Int(3, -1, 1));
    EXPECT_EQ(Vector2Int::RoundToInt({0.5f, 3.5f}), Vector2Int(0, 4));
}

TEST(Vector3IntTest, ArithmeticConversionsAndClamp) {
    Vector3Int a(1, 2, 3);
    EXPECT_EQ(a * 2 - Vector3Int::one(), Vector3Int(1, 3, 5));
    EXPECT_EQ(Vector3Int(7, -7, 8) / 2, Vector3Int(3, -3, 4));  // truncates toward zero
    EXPECT_EQ(Vector3Int::Scale(a, {2, 0, -1}), Vector3Int(2, 0, -3));
    EXPECT_EQ(a.SqrMagnitude(), 14);
    EXPECT_TRUE(Near(Vector3Int::Distance({0, 0, 0}, {0, 3, 4}), 5.0f));
    Vector3 asFloats = a;
    EXPECT_EQ(asFloats, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(static_cast<Vector2Int>(a), Vector2Int(1, 2));
    EXPECT_EQ(Vector3Int(Vector2Int(4, 5)), Vector3Int(4, 5, 0));
    Vector3Int clamped(-5, 5, 50);
    // -5 is raised to 0, 5 is already in range and 50 is lowered to 10.
    clamped.Clamp({0, 0, 0}, {10, 10, 10});
    EXPECT_EQ(clamped, Vector3Int(0, 5, 10));
}

TEST(Vector3IntTest, HashesOfNearbyCellsDoNotCollide) {
    std::unordered_set<std::size_t> hashes3;
    std::unordered_set<std::size_t> hashes2;
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            hashes2.insert(std::hash<Vector2Int>()({x, y}));
            for (int z = -3; z <= 3; ++z)
                hashes3.insert(std::hash<Vector3Int>()({x, y, z}));
        }
    }
    // Seven values per axis give 7³ = 343 and 7² = 49 cells, so sets of these sizes mean that no
    // two hashes matched.
    EXPECT_EQ(hashes3.size(), 343u);
    EXPECT_EQ(hashes2.size(), 49u);
    std::unordered_set<Vector3Int> cells = {{1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(cells.count({3, 2, 1}), 1u);
}

}  // namespace
}  // namespace engine
