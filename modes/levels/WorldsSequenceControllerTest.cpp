// World-to-level mapping: identity up to the level count, then the seeded draws over levels 2..n.
#include "modes/levels/WorldsSequenceController.h"

#include <gtest/gtest.h>

#include <vector>

#include "modes/levels/SubtractiveRandom.h"

using namespace game;

namespace {

// Worlds 1 to 60 of a mode with 20 levels, from tools/levels/world_sequence_golden.py (written apart from the
// game's generator).
const std::vector<int> kGolden20 = {1,  2,  3,  4,  5,  6,  7, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                    20, 11, 17, 7,  20, 5,  7, 13, 20, 16, 14, 8,  15, 5,  6,  20, 7,  20, 7,  13,
                                    12, 15, 9,  11, 9,  13, 3, 5,  16, 8,  12, 11, 3,  16, 14, 7,  14, 16, 9,  20};

}  // namespace

TEST(WorldsSequenceControllerTest, TwentyLevelsFollowTheGoldenTable) {
    for (int world = 1; world <= 60; ++world)
        EXPECT_EQ(WorldsSequenceController::GetWorldIndex(20, world), kGolden20[world - 1]) << "world " << world;
}

TEST(WorldsSequenceControllerTest, WorldsPastTheLastLevelReplayLevelsTwoToNNeverTwiceInARow) {
    int previous = 0;
    for (int world = 21; world <= 300; ++world) {
        const int level = WorldsSequenceController::GetWorldIndex(20, world);
        EXPECT_GE(level, 2) << "world " << world;
        EXPECT_LE(level, 20) << "world " << world;
        if (world > 21) {
            EXPECT_NE(level, previous) << "world " << world;
        }
        previous = level;
    }
}

TEST(WorldsSequenceControllerTest, SmallLevelCounts) {
    struct Case {
        int levels;
        int world;
        int level;
    };
    const Case cases[] = {
        {0, 1, 1}, {0, 7, 1},                         // no levels: level 1
        {1, 1, 1}, {1, 2, 1}, {1, 9, 1},              // one level: always it
        {2, 2, 2}, {2, 3, 2}, {2, 50, 2},             // one candidate past the last level: it, without drawing
        {3, 3, 3}, {3, 4, 2}, {3, 5, 3},  {3, 6, 2},  // two candidates alternate
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldsSequenceController::GetWorldIndex(c.levels, c.world), c.level)
            << c.levels << " levels, world " << c.world;
}

TEST(SubtractiveRandomTest, SameSeedSameSequenceAndScaledDrawsStayBelowTheBound) {
    SubtractiveRandom a(WorldsSequenceController::SEED), b(WorldsSequenceController::SEED), other(7);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int32_t raw = a.NextRaw();
        EXPECT_EQ(raw, b.NextRaw());
        EXPECT_GE(raw, 0);
        EXPECT_LT(raw, SubtractiveRandom::M);
        differs |= raw != other.NextRaw();
        const int32_t drawn = a.Next(19);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 19);
        b.Next(19);
    }
    EXPECT_TRUE(differs);
    // The smallest seed is taken as the largest, as its absolute value would overflow.
    SubtractiveRandom smallest(INT32_MIN), largest(INT32_MAX);
    EXPECT_EQ(smallest.NextRaw(), largest.NextRaw());
}
