// Grants through the service the start-up registers: the in-app skins and paid modes it registered from the loaded
// catalogues reach the skin saves and the store's ownership answer, and product flags are what the store reads
// before it is ready.
#include "monetization/iap/PurchaseProcessingService.h"

#include <gtest/gtest.h>

#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/iap/IIAPService.h"
#include "skins/store/SkinManager.h"
#include "startup/testing/StartupRun.h"

using namespace game;

TEST(PurchaseGrantsStart, TheStartedGameGrantsSkinsModesAndFlagsTheStoreThenOwns) {
    game::testing::StartupRun run;
    run.Start();
    run.world.Step(12);
    auto& grants = ServiceLocator::GetService<PurchaseProcessingService>();
    IIAPService& store = ServiceLocator::GetService<IIAPService>();
    ASSERT_FALSE(store.IsReady());
    run.world.ClearLog();

    grants.GiveValue("bike_skin_12");
    grants.GiveValue("slap_tower_mode");
    grants.GiveValue("world_pass");

    SkinManager& skins = ServiceLocator::GetService<SkinManager>();
    EXPECT_EQ(skins.BikeStore.GetSelectedSkin()->Id(), "Bike12");
    const SaveLoadService& saves = ServiceLocator::GetService<SaveLoadService>();
    EXPECT_NE(saves.GetString("bike-skins-data").find(R"("id":"Bike12","isBought":true)"), std::string::npos)
        << saves.GetString("bike-skins-data");
    EXPECT_EQ(saves.GetString("selected-bike"), "Bike12");
    EXPECT_TRUE(store.ProductIsBought("slap_tower_mode"));
    EXPECT_TRUE(ServiceLocator::GetService<GameModeDataStore>().ModeIsBought(GameModeType::SlapTower));
    EXPECT_TRUE(store.ProductIsBought("world_pass"));
    EXPECT_TRUE(run.world.Errors().empty()) << run.world.Errors().front();
}
