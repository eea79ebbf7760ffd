// The "Checkpoint Test" developer scene, opened through the whole start-up as `--scene` opens it, ridden straight
// ahead: the flags are reached in order with the progress bar following, the rider falls off the end of the track
// and dies once with a red flash, and comes back alive at the last checkpoint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerService.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"
#include "startup/testing/StartupRun.h"

namespace {

using game::testing::StartupRun;

// Both the scene to open and the name LoadsOf counts, so the wait below cannot be met by another
// scene's load.
constexpr const char* kScene = "Checkpoint Test";

// Splits the path at its first slash: "Canvas/Progress/Label" finds the object "Canvas" by name,
// then "Progress/Label" below its transform. A path without a slash gives that object's own
// transform, and an unknown root gives null.
engine::Transform* At(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root ? root->GetTransform() : nullptr;
    return root->GetTransform()->Find(path.substr(slash + 1));
}

TEST(CheckpointTestSceneTest, ARideThroughReachesEveryFlagThenFallsDiesOnceAndComesBackAtTheLast) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    run.world.Step(2);
    // Read before the ride, so that broken content is reported by its own message instead of as a
    // later step that fails.
    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;

    auto& players = game::ServiceLocator::GetService<game::PlayerService>();
    game::DangerZoneDetector* detector = players.DangerZoneDetector();
    ASSERT_NE(detector, nullptr) << "the scene's player registered itself";
    game::CheckpointInteractor* interactor = players.CheckpointInteractor();
    ASSERT_NE(interactor, nullptr);
    auto* skins = At("Player Bike")->GetGameObject()->GetComponent<game::SkinChangeController>();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins->CurrentBike(), nullptr);
    auto* manager = engine::GameObject::Find("Checkpoints")->GetComponent<game::CheckpointsManager>();
    ASSERT_EQ(manager->Count(), 4);
    std::vector<int> reached;
    // Both listeners are added before the throttle is pressed, so neither a flag nor a death can
    // go by uncounted.
    interactor->onNewCheckpoint.Add([&](int n) { reached.push_back(n); });
    int deaths = 0;
    detector->onDied.Add([&] { ++deaths; });
    auto* vignette = At("Canvas/Hit Vignette")->GetGameObject()->GetComponent<engine::Image>();
    auto* progress = At("Canvas/Progress/Label")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(progress->GetText(), "Progress: 0%");

    engine::Input::System().SetKey(engine::KeyCode::W, true);
    ASSERT_TRUE(run.world.StepUntil([&] { return deaths > 0; }, 60 * 30));
    // Comparing the whole list proves the order and also that no flag was skipped or reported
    // twice.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress->GetText(), "Progress: 100%");
    EXPECT_EQ(detector->LastDeathReason(), game::DeathReason::Fell);
    // Kept from the moment of death, so the check after the respawn looks at this same object and
    // not at whatever bike is current then.
    engine::GameObject* bikeModel = skins->CurrentBike()->GetGameObject();
    EXPECT_FALSE(bikeModel->IsActiveSelf());
    run.world.StepSeconds(0.15);
    EXPECT_GT(vignette->GetColor().a, 0.3f);

    // Let go before the respawn: with the key still held the revived rider would drive off, and
    // the distance check at the end needs him near the checkpoint.
    engine::Input::System().SetKey(engine::KeyCode::W, false);
    ASSERT_TRUE(run.world.StepUntil([&] { return detector->isAlive(); }, 60 * 5));
    // Counted again only now, so a second death reported between the fall and the respawn would
    // show.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vignette->GetColor().a, 0);
    EXPECT_TRUE(bikeModel->IsActiveSelf());
    const engine::Vector3 at = players.PlayerTransform()->GetPosition();
    const engine::Vector3 last = manager->LastCheckpoint()->GetTransform()->GetPosition();
    EXPECT_LT(engine::Vector3::Distance(at, last), 0.5f);
}

}  // namespace
