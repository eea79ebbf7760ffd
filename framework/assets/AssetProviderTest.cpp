// The asset service reports ready later than its Initialize call, once.
#include "framework/assets/AssetProvider.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

using namespace game;

TEST(AssetProviderTest, ReportsOnALaterFrameAndOnlyOnce) {
    engine::testing::TestWorld world;
    AssetProvider assets;
    int reports = 0;
    assets.onInitialized.Add([&] { ++reports; });
    assets.Initialize();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(assets.IsInitialized());
    world.Step(3);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(assets.IsInitialized());
    EXPECT_TRUE(assets.InitializationTask().IsCompletedSuccessfully());
}

TEST(AssetProviderTest, AStartCutShortByShutdownReportsNothing) {
    int reports = 0;
    {
        engine::testing::TestWorld world;
        AssetProvider assets;
        assets.onInitialized.Add([&] { ++reports; });
        assets.Initialize();
    }
    EXPECT_EQ(reports, 0);
}
