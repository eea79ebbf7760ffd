// Mode names are what analytics receives, so every value keeps its exact name and number.
#include "modes/switching/GameModeType.h"

#include <gtest/gtest.h>

using namespace game;

TEST(GameModeTypeTest, EveryModeHasItsNumberAndName) {
    // Numbers and names are written out here rather than taken from the enum, so renaming or
    // renumbering an enumerator fails the test.
    const struct {
        int value;
        const char* name;
    } cases[] = {{0, "None"},
                 {1, "ClassicObby"},
                 {2, "RedLight"},
                 {3, "Capybara"},
                 {4, "Avalanche"},
                 {5, "TungTungSahurEscape"},
                 {6, "OneHundredChairs"},
                 {7, "GuessBrainrot"},
                 {8, "JumpRope"},
                 {9, "SlapTower"},
                 {10, "EscapeForBrainrots"},
                 {11, "Playroom"},
                 {12, "Gothic"},
                 {13, "TunnelRiders"}};
    // Checks both directions, number to name and name to number, since content may write a mode by
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(static_cast<GameModeType>(c.value)), c.name);
        EXPECT_EQ(engine::ParseEnum<GameModeType>(c.name), static_cast<GameModeType>(c.value)) << c.name;
    }
    static_assert(sizeof(GameModeType) == 4);
}

// 14 is the first number after TunnelRiders and -1 the one before None, so both edges of the list
// are covered.
TEST(GameModeTypeTest, AValueOutsideTheListReadsAsItsNumber) {
    EXPECT_EQ(ToString(static_cast<GameModeType>(14)), "14");
    EXPECT_EQ(ToString(static_cast<GameModeType>(-1)), "-1");
}
