// Who just left a tube: each bike for its own time, a new exit replacing the old one.
#include "player/tubes/TubeExitProtection.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace game {
namespace {

// Two distinct objects let a case show that protecting one leaves the other alone.
class TubeExitProtectionTest : public ::testing::Test {
protected:
    // Declared before the bikes, so it is constructed before their Create calls run.
    engine::testing::TestWorld world;
    engine::GameObject* bike = engine::GameObject::Create("Bike");
    engine::GameObject* other = engine::GameObject::Create("Other Bike");
    TubeExitProtection protection;
};

TEST_F(TubeExitProtectionTest, ProtectsForItsTimeAndNoLonger) {
    // The boundary row is {2, 2.0f}: 2 - 2.0 leaves 0, which Update drops, while 1.9 leaves 0.1
    // and still protects.
    const struct {
        float time, elapsed;
        bool protectedAfter;
    } cases[] = {{2, 0, true},       {2, 1.9f, true}, {2, 2.0f, false}, {2, 5, false},
                 {0.5f, 0.4f, true}, {0, 0, false},   {-1, 0, false}};
    for (const auto& c : cases) {
        // The 0.1 s left by the 0.5 s row would otherwise survive into the row of time 0, whose
        // exit is ignored, and read as protected.
        protection.Clear();
        protection.RegisterExit(bike, c.time);
        protection.Update(c.elapsed);
        EXPECT_EQ(protection.IsProtected(bike), c.protectedAfter) << c.time << " s, after " << c.elapsed << " s";
        EXPECT_FALSE(protection.IsProtected(other));
    }
}

TEST_F(TubeExitProtectionTest, ASecondExitReplacesTheFirstAndEachBikeCountsDownAlone) {
    protection.RegisterExit(bike, 2);
    protection.RegisterExit(other, 1);
    protection.Update(1.5f);
    protection.RegisterExit(bike, 1);  // 0.5 s were left; now 1 s
    // The bike keeps 1 - 0.8 = 0.2 s, which the next 0.3 s use up; the other's 1 s already ran out
    // in the first 1.5 s.
    protection.Update(0.8f);
    EXPECT_TRUE(protection.IsProtected(bike));
    EXPECT_FALSE(protection.IsProtected(other));
    protection.Update(0.3f);
    EXPECT_FALSE(protection.IsProtected(bike));

    protection.RegisterExit(bike, 2);
    protection.RegisterExit(bike, 0.5f);
    // Enough to end the 0.5 s entry, where the replaced one would still have 2 - 0.6 = 1.4 s.
    protection.Update(0.6f);
    EXPECT_FALSE(protection.IsProtected(bike)) << "the shorter, later exit replaced the longer one";

    protection.RegisterExit(nullptr, 2);
    EXPECT_FALSE(protection.IsProtected(nullptr));
    protection.RegisterExit(bike, 2);
    protection.RegisterExit(bike, 0);
    EXPECT_TRUE(protection.IsProtected(bike)) << "an exit of no time is ignored, not a replacement";
}

}  // namespace
}  // namespace game
