// The shared bike stats: built-in values from the "BikeStatsConfig" asset, then the remote "bike_stats" override.
#include "player/stats/PlayerBikeStats.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/testing/TestWorld.h"
#include "player/stats/BikeStatsConfig.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

using testing::FakeRemoteConfig;

// The stats as the content's asset has them, read from a fresh load of the asset.
struct Expected {
    // The last two are the factor curves sampled at dot -1, the only point a remote value can
    // change.
    float maxSpeed, acceleration, jumpHeight, accelerationAtReversal, forceLimitAtReversal;
};
// Returns plain numbers rather than the asset, because Initialize may write a remote key into the
// asset's own curves. A snapshot taken before Initialize keeps the content's values.
Expected FromContent() {
    const auto* config = engine::Resources::Load<BikeStatsConfig>(PlayerBikeStats::CONFIG_PATH);
    EXPECT_NE(config, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so the failed expectation is
    // followed by an early return of zeros.
    if (!config) return {};
    return {config->maxSpeed, config->acceleration, config->jumpHeight, config->accelerationFactorFromDot.Evaluate(-1),
            config->maxAccelerationForceFactorFromDot.Evaluate(-1)};
}

TEST(PlayerBikeStatsTest, InitializeTakesTheAssetsValuesAndCurvesAndReportsReady) {
    engine::testing::TestWorld world;
    FakeRemoteConfig remote;
    PlayerBikeStats stats(remote);
    // A leftover value that Initialize has to reset to 0, which stands for dividing by the max
    // speed.
    stats.speedPercentageDenominator = 20;
    int ready = 0;
    stats.onInitialized.Add([&] { ++ready; });
    stats.Initialize();
    EXPECT_EQ(ready, 1);
    // This load has to yield the same object the service loaded, since the curve checks below
    // compare addresses, not contents.
    const auto* config = engine::Resources::Load<BikeStatsConfig>(PlayerBikeStats::CONFIG_PATH);
    ASSERT_NE(config, nullptr);
    // The stats read 0 before Initialize, so an asset full of zeros would let the equalities below
    // pass without anything having been copied.
    EXPECT_GT(config->maxSpeed, 0);
    EXPECT_FLOAT_EQ(stats.maxSpeed.Value(), config->maxSpeed);
    EXPECT_FLOAT_EQ(stats.acceleration.Value(), config->acceleration);
    EXPECT_FLOAT_EQ(stats.jumpHeight.Value(), config->jumpHeight);
    EXPECT_EQ(stats.speedPercentageDenominator, 0);
    EXPECT_EQ(stats.AccelerationFactorFromDot(), &config->accelerationFactorFromDot);
    EXPECT_EQ(stats.MaxAccelerationForceFactorFromDot(), &config->maxAccelerationForceFactorFromDot);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(PlayerBikeStatsTest, TheRemoteValueReplacesOnlyTheFieldsItSetsAndNeverTheJump) {
    struct Case {
        const char* value;
        float maxSpeed, acceleration, accelerationAtReversal, forceLimitAtReversal;  // 0: the content's
        bool warns;
    };
    // A wrongly typed field, as in "fast", counts as absent and gives no warning, while text that
    // is not a JSON object is rejected whole with one. The jumpHeight of 9 is ignored because the
    // remote record has no such field.
    const Case cases[] = {
        {"", 0, 0, 0, 0, false},
        {R"({"maxSpeed": 0, "accel": 0, "accelFactorDot": 0, "maxAccelFactorDot": 0})", 0, 0, 0, 0, false},
        {R"({"accel": 30})", 0, 30, 0, 0, false},
        {R"({"maxSpeed": 15, "accelFactorDot": 4, "maxAccelFactorDot": 3, "jumpHeight": 9})", 15, 0, 4, 3, false},
        {R"({"maxSpeed": "fast"})", 0, 0, 0, 0, false},
        {"not json", 0, 0, 0, 0, true},
        {"[15]", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and takes its snapshot before Initialize, because a
        // reversal override is written into the shared asset's curve. Read afterwards, the case
        // with accelFactorDot 4 would report 4 as the content's value.
        engine::testing::TestWorld world;
        const Expected content = FromContent();
        FakeRemoteConfig remote;
        remote.loaded = true;
        if (*c.value) remote.strings[PlayerBikeStats::STATS_KEY] = c.value;
        PlayerBikeStats stats(remote);
        stats.Initialize();
        // A 0 in the case selects the content's number: with accel 30 alone, the max speed must
        // equal the asset's and the acceleration 30.
        EXPECT_FLOAT_EQ(stats.maxSpeed.BaseValue(), c.maxSpeed ? c.maxSpeed : content.maxSpeed) << c.value;
        EXPECT_FLOAT_EQ(stats.acceleration.BaseValue(), c.acceleration ? c.acceleration : content.acceleration)
            << c.value;
        EXPECT_FLOAT_EQ(stats.jumpHeight.BaseValue(), content.jumpHeight) << c.value;
        EXPECT_FLOAT_EQ(stats.AccelerationFactorFromDot()->Evaluate(-1),
                        c.accelerationAtReversal ? c.accelerationAtReversal : content.accelerationAtReversal)
            << c.value;
        EXPECT_FLOAT_EQ(stats.MaxAccelerationForceFactorFromDot()->Evaluate(-1),
                        c.forceLimitAtReversal ? c.forceLimitAtReversal : content.forceLimitAtReversal)
            << c.value;
        EXPECT_EQ(world.LogContains("the built-in stats stay"), c.warns) << c.value;
        EXPECT_TRUE(world.Errors().empty()) << c.value;
    }
}

TEST(PlayerBikeStatsTest, AReplacedReversalKeyIsFlatAndTheRestOfTheCurveStays) {
    engine::testing::TestWorld world;
    FakeRemoteConfig remote;
    remote.loaded = true;
    remote.strings[PlayerBikeStats::STATS_KEY] = R"({"accelFactorDot": 5})";
    PlayerBikeStats stats(remote);
    const auto* config = engine::Resources::Load<BikeStatsConfig>(PlayerBikeStats::CONFIG_PATH);
    ASSERT_NE(config, nullptr);
    // A copy, not a reference: the override edits this same curve in place, so a reference would
    // compare the curve with itself.
    const engine::AnimationCurve before = config->accelerationFactorFromDot;
    stats.Initialize();
    const engine::AnimationCurve& after = *stats.AccelerationFactorFromDot();
    // Equal lengths show that the first key was moved, not a second one added, and keep the
    // indexing below in range.
    ASSERT_EQ(after.length(), before.length());
    // Time -1, value 5 and both tangents 0, whatever tangents the content's key had.
    EXPECT_EQ(after[0], engine::Keyframe(-1, 5, 0, 0));
    for (int i = 1; i < after.length(); ++i)
        EXPECT_EQ(after[i], before[i]);
}

TEST(PlayerBikeStatsTest, ARemoteValueThatArrivesLaterIsAppliedThen) {
    engine::testing::TestWorld world;
    const Expected content = FromContent();
    FakeRemoteConfig remote;
    PlayerBikeStats stats(remote);
    // The fake is not loaded yet, so Initialize takes the built-in values and subscribes to Loaded
    // instead of reading the remote value.
    stats.Initialize();
    EXPECT_FLOAT_EQ(stats.maxSpeed.BaseValue(), content.maxSpeed);
    // Set before the remote value arrives, to show that only the base changes: 16 × 2 = 32.
    stats.maxSpeed.SetModifier("rocket", 2);
    remote.strings[PlayerBikeStats::STATS_KEY] = R"({"maxSpeed": 16})";
    // Raises Loaded synchronously, so the new base can be checked on the next line without a world
    // step.
    remote.LoadConfig();
    EXPECT_FLOAT_EQ(stats.maxSpeed.BaseValue(), 16);
    EXPECT_FLOAT_EQ(stats.maxSpeed.Value(), 32) << "modifiers stay";
}

TEST(PlayerBikeStatsTest, ARemoteValueArrivingAfterTheServiceIsGoneChangesNothing) {
    engine::testing::TestWorld world;
    FakeRemoteConfig remote;
    remote.strings[PlayerBikeStats::STATS_KEY] = R"({"maxSpeed": 16})";
    {
        // The inner scope destroys the service, and with it the lifetime its Loaded handler is
        // bound to, while the remote configuration outlives both.
        PlayerBikeStats stats(remote);
        stats.Initialize();
    }
    remote.LoadConfig();  // must not reach the destroyed service
    EXPECT_TRUE(world.Errors().empty());
}

TEST(PlayerBikeStatsTest, WithoutTheAssetTheBikesRunOnBuiltInStats) {
    engine::testing::TestWorld world;
    engine::ContentSystem::Get().SetRoot(world.DataDir());  // an empty content folder
    FakeRemoteConfig remote;
    PlayerBikeStats stats(remote);
    int ready = 0;
    stats.onInitialized.Add([&] { ++ready; });
    stats.Initialize();
    // A missing asset is logged as an error but does not hold back the ready event, so startup can
    // go on.
    EXPECT_EQ(ready, 1);
    // A plain instance carries the class initialisers, so the expectations follow if those
    // defaults change.
    const BikeStatsConfig defaults;
    EXPECT_FLOAT_EQ(stats.maxSpeed.Value(), defaults.maxSpeed);
    EXPECT_FLOAT_EQ(stats.jumpHeight.Value(), defaults.jumpHeight);
    // The default curve is a constant 1 from dot -1 to 1, so the middle reads 1 as well.
    EXPECT_FLOAT_EQ(stats.AccelerationFactorFromDot()->Evaluate(0), 1);
    EXPECT_TRUE(world.LogContains("no BikeStatsConfig asset"));
}

}  // namespace
}  // namespace game
