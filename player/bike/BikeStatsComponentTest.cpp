// What one bike reads of the shared stats: the player's bike the modified values, a bot's the base values.
#include "player/bike/BikeStatsComponent.h"

#include <gtest/gtest.h>

#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

// Builds one bike of each kind on the same service values, so a difference in the readings comes
// from the player flag alone.
TEST(BikeStatsComponentTest, ThePlayersBikeReadsModifiedValuesAndABotsTheBaseValues) {
    testing::BikeRig rig;
    rig.stats.maxSpeed.ChangeBaseValue(10);
    rig.stats.maxSpeed.SetModifier("rocket", 1.5f);
    rig.stats.acceleration.ChangeBaseValue(8);
    rig.stats.acceleration.SetModifier("rocket", 2);
    rig.stats.jumpHeight.ChangeBaseValue(2);
    rig.stats.jumpHeight.SetModifier("spring", 3);
    rig.stats.responsiveness = 0.25f;
    rig.stats.speedPercentageDenominator = 20;
    struct Case {
        bool isPlayer;
        float maxSpeed, acceleration, jumpHeight, denominator;
    };
    // Modifiers multiply the base: the player reads 10 × 1.5 = 15, 8 × 2 = 16 and 2 × 3 = 6. The
    // bot reads the bare 10, 8 and 2, and a denominator of 0 although the service holds 20.
    for (const Case& c : {Case{true, 15, 16, 6, 20}, Case{false, 10, 8, 2, 0}}) {
        BikeController* bike = rig.MakeBike(engine::Vector3(c.isPlayer ? 0 : 5, 0, 0), "{}", "{}", c.isPlayer);
        const BikeStatsComponent* stats = bike->GetComponent<BikeStatsComponent>();
        EXPECT_FLOAT_EQ(stats->MaxSpeed(), c.maxSpeed) << c.isPlayer;
        EXPECT_FLOAT_EQ(stats->Acceleration(), c.acceleration) << c.isPlayer;
        EXPECT_FLOAT_EQ(stats->JumpHeight(), c.jumpHeight) << c.isPlayer;
        EXPECT_FLOAT_EQ(stats->Responsiveness(), 0.25f) << c.isPlayer;
        EXPECT_FLOAT_EQ(stats->SpeedPercentageDenominator(), c.denominator) << c.isPlayer;
        // Both share the service's curves themselves.
        EXPECT_EQ(&stats->AccelerationFactorFromDot(), rig.stats.AccelerationFactorFromDot()) << c.isPlayer;
        // Compares addresses, so a copied curve would fail even with equal values.
        EXPECT_EQ(&stats->MaxAccelerationForceFactorFromDot(), rig.stats.MaxAccelerationForceFactorFromDot());
    }
}

TEST(BikeStatsComponentTest, WithoutTheServiceTheBikeHasNoStatsAndSaysSo) {
    engine::testing::TestWorld world;
    // Nothing registers the stats service after this, which sends Awake down its error path.
    ServiceLocator::Initialize();
    auto* stats = engine::GameObject::Create("Bike")->AddComponent<BikeStatsComponent>();
    EXPECT_EQ(stats->MaxSpeed(), 0);
    EXPECT_EQ(stats->JumpHeight(), 0);
    // The low end of the fallback curve's range must still read 1, so the factor stays neutral
    // while the stats read 0.
    EXPECT_EQ(stats->AccelerationFactorFromDot().Evaluate(-1), 1);
    EXPECT_TRUE(world.LogContains("no PlayerBikeStats service"));
}

}  // namespace
}  // namespace game
