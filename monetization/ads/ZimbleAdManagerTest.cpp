// The ad policy while no ad is ever ready: what callers get back.
#include "monetization/ads/ZimbleAdManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/startup/UpdateContext.h"
#include "telemetry/remoteconfig/FirebaseConfig.h"

using namespace game;

namespace {
class ZimbleAdManagerTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    UpdateContext* context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
    FirebaseConfig remote;
    InternetConnectionChecker connection{*context};
    ZimbleAdManager ads{remote, connection, nullptr};
};
}  // namespace

TEST_F(ZimbleAdManagerTest, AnInterstitialRequestClosesAtOnceAndARewardedOneDoesNothing) {
    int closed = 0, rewarded = 0, rewardedClosed = 0;
    EXPECT_FALSE(ads.InterstitialIsReady());
    ads.ShowInterstitial("death", [&] { ++closed; });
    ads.ShowInterstitial("restart", nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.RewardedIsReady());
    ads.ShowRewarded([&] { ++rewarded; }, "multiply_coins", [&] { ++rewardedClosed; });
    world.Step(2);
    EXPECT_EQ(rewarded + rewardedClosed, 0);
}

TEST_F(ZimbleAdManagerTest, BannerHideRequestsAreCountedAndNeverGoBelowZero) {
    ads.SetActiveBanner(true);
    EXPECT_EQ(ads.BannerHideRequests(), 0);
    ads.SetActiveBanner(false);
    ads.SetActiveBanner(false);
    ads.SetActiveBanner(true);
    EXPECT_EQ(ads.BannerHideRequests(), 1);
}
