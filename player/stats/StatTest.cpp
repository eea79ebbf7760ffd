// A stat's value: base × factor × every named modifier.
#include "player/stats/Stat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

TEST(StatTest, TheValueIsTheBaseTimesEveryModifier) {
    struct Case {
        const char* what;
        // A list of pairs rather than a map, so that a case can set the same key twice in order.
        std::vector<std::pair<std::string, float>> modifiers;
        float value;
    };
    // Setting "rocket" to 2 and then 3 gives 10 × 3 = 30, not 60. The last case lies 0.00005 from
    // 1, inside the 0.0001 tolerance, so the earlier 2 is erased and the value returns to 10.
    const Case cases[] = {
        {"no modifiers", {}, 10},
        {"one", {{"rocket", 1.5f}}, 15},
        {"two that cancel", {{"rocket", 2}, {"spring", 0.5f}}, 10},
        {"a replaced one", {{"rocket", 2}, {"rocket", 3}}, 30},
        {"a neutral one removes the key", {{"rocket", 2}, {"rocket", 1.00005f}}, 10},
    };
    for (const Case& c : cases) {
        Stat stat(10);
        for (const auto& [key, modifier] : c.modifiers)
            stat.SetModifier(key, modifier);
        EXPECT_FLOAT_EQ(stat.Value(), c.value) << c.what;
        EXPECT_FLOAT_EQ(stat.BaseValue(), 10) << c.what;
    }
}

TEST(StatTest, AModifierReadsOneOnceRemovedOrNeverSet) {
    Stat stat(4);
    EXPECT_FLOAT_EQ(stat.GetModifier("spring"), 1);
    stat.SetModifier("spring", 2);
    EXPECT_FLOAT_EQ(stat.GetModifier("spring"), 2);
    // The tolerance works from below 1 too: 0.99995 erases the key, so the lookup gives exactly 1.
    stat.SetModifier("spring", 0.99995f);
    EXPECT_FLOAT_EQ(stat.GetModifier("spring"), 1);
    EXPECT_FLOAT_EQ(stat.Value(), 4);
}

TEST(StatTest, ModifiersKeepMultiplyingANewBaseValue) {
    Stat stat(10);
    stat.SetModifier("escape_for_brainrots_speed_upgrade", 1.2f);
    // Modifiers are stored apart from the base: 20 × 1.2 = 24, then the factor of 0.5 halves it to
    // 12.
    stat.ChangeBaseValue(20);
    EXPECT_FLOAT_EQ(stat.Value(), 24);
    stat.factor = 0.5f;
    EXPECT_FLOAT_EQ(stat.Value(), 12);
}

}  // namespace
}  // namespace game
