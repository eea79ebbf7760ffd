// The store facade as the start-up leaves it in its first frames, before the store is ready: ownership from the
// saved flags, empty prices, no purchases.
#include "monetization/iap/MobileIAPService.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/startup/ServiceLocator.h"
#include "startup/testing/StartupRun.h"

using namespace game;

// Saves two ownership flags, starts the game, steps twelve frames and questions the store while it
// is still not ready. The flags have to be written before Start, so that they are in place however
// early the service reads them. Ownership then follows the flags, a purchase throws, and each
// price query gives an empty string and logs an error.
TEST(MobileIAPServiceStartTest, BeforeTheStoreIsReadyOwnershipComesFromTheSavedFlag) {
    game::testing::StartupRun run;
    engine::PlayerPrefs::SetInt("no_ads", 1);
    engine::PlayerPrefs::SetInt("world_pass", 2);
    run.Start();
    run.world.Step(12);
    IIAPService& store = ServiceLocator::GetService<IIAPService>();
    EXPECT_FALSE(store.IsReady());
    EXPECT_TRUE(store.ProductIsBought("no_ads"));
    EXPECT_FALSE(store.ProductIsBought("world_pass")) << "only the integer 1 counts";
    EXPECT_FALSE(store.ProductIsBought("vip_club"));
    EXPECT_EQ(store.ProductType("no_ads"), IAPProductType::Consumable);
    EXPECT_THROW(store.StartPurchase("no_ads"), engine::InvalidOperationError);

    // Drops whatever start-up logged, because the comparison below is exact: three price calls,
    // three errors, in call order.
    run.world.ClearLog();
    EXPECT_EQ(store.GetPrice(""), "");
    EXPECT_EQ(store.GetPrice("pack_1"), "");
    EXPECT_EQ(store.GetDiscountedPrice("", 0.5f), "");
    EXPECT_EQ(run.world.Errors(),
              (std::vector<std::string>{"MobileIAPService.GetPrice was called with an empty product id.",
                                        "There is no product with id: pack_1",
                                        "MobileIAPService.GetDiscountedPrice was called with an empty product id."}));
}
