// Restarting a classic world: the world's saved progress is cleared before its scene loads again, behind the
// "restart" interstitial, and requests while a scene loads are dropped.
#include "modes/deathscreen/Restarter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/startup/IGameService.h"
#include "modes/testing/LevelRig.h"
#include "monetization/ads/IAdManager.h"

using namespace game;

namespace {

// The smallest level that loads: one checkpoint, which the LevelContext refers to by its component
// id 2.
const char* kLevel = R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelContext", "fields": {"_checkpoints": [2]}}],
   "children": [{"name": "Checkpoint", "components": [{"type": "Checkpoint", "id": 2}]}]}
]})";

// Interstitials that show at once and report their placement.
struct InterstitialAds : IAdManager, IGameService {
    std::vector<std::string> interstitials;
    void Initialize() override { onInitialized.Invoke(); }
    // The closing callback runs before this returns, so StartOver has already gone through
    // RestartScene when it returns and the test can check the result without stepping.
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override {
        interstitials.push_back(placement);
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void()>, const std::string&, std::function<void()>) override {}
    void DisableAds() override {}
    bool RewardedIsReady() override { return false; }
    bool InterstitialIsReady() override { return true; }
    void SetActiveBanner(bool) override {}
};

}  // namespace

TEST(RestarterTest, StartOverClearsTheClassicWorldBeforeItsSceneLoadsAgainAndDropsRequestsWhileLoading) {
    game::testing::LevelRig rig;
    InterstitialAds ads;
    rig.WriteLevel("Levels/Classic/Level Test", kLevel, 1);
    rig.Start();
    // The ads must be registered before the restarter's Start runs, since it looks services up
    // only once.
    ServiceLocator::Current()->Register<IAdManager>(ads);
    // The saved values differ from those a reset writes, so progress left uncleared would show in
    // the checks below.
    rig.worlds->SetCurrentCheckpoint(1, 1, 5000, 4, true, 2);
    Restarter* restarter = engine::GameObject::Create("Restarter")->AddComponent<Restarter>();
    int restarts = 0;
    restarter->onRestart.Add([&] { ++restarts; });
    // One step lets Start run; before it the restarter holds no services and a restart would do
    // nothing.
    rig.world.Step();

    // What the reloaded scene finds saved when it wakes.
    int checkpointSeen = -1, deathsSeen = -1;
    // Like the -1 values above, true is not the expected result, so the test fails if the scene
    // callback never runs.
    bool healthSeen = true;
    // Reading the values as the scene is built, not after the test ends, is what shows that
    // clearing came before loading.
    rig.RegisterScene(ClassicObbyMode::SCENE_NAME, [&] {
        checkpointSeen = rig.worlds->GetCurrentCheckpoint(1);
        deathsSeen = rig.worlds->GetDeathCount(1);
        healthSeen = rig.worlds->GetHealth(1).HasValue;
    });
    restarter->StartOver();
    ASSERT_TRUE(rig.loader->IsLoading());
    EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"restart"}));
    EXPECT_EQ(restarts, 1);
    // Both entry points are tried during the load, as each has its own loading check.
    restarter->StartOver();
    restarter->RestartScene();
    EXPECT_EQ(restarts, 1) << "requests while loading are dropped";
    // The wait is bounded, so a load that never ends fails the test instead of hanging it.
    ASSERT_TRUE(rig.world.StepUntil([&] { return !rig.loader->IsLoading(); }, 60));
    EXPECT_EQ(checkpointSeen, 0);
    EXPECT_EQ(deathsSeen, 0);
    EXPECT_FALSE(healthSeen);
    EXPECT_EQ(rig.worlds->GetTime(1), 0);
    EXPECT_FALSE(rig.worlds->GetResultValidity(1));
}
