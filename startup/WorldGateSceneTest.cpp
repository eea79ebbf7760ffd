// The world gates of the classic obby world, opened through the whole start-up: with world 1 finished, the rider
// set down before the world-2 gate drives into it and arrives in world 2 from its beginning.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFiles.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/switching/GameModeManager.h"
#include "modes/worlds/GateGenerator.h"
#include "modes/worlds/WorldGate.h"
#include "player/bike/BikeController.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::ServiceLocator;
using game::testing::StartupRun;

constexpr const char* kMenu = "Main Menu";
constexpr const char* kScene = "Classic Obby World";

TEST(WorldGateSceneTest, DrivingIntoTheOpenWorldTwoGateStartsWorldTwoFromItsBeginning) {
    StartupRun run;
    // Installed before the start-up runs, because the menu it opens is a content file and not a
    // scene built in code.
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}});
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kMenu) == 1; }, 1200));
    run.world.StepSeconds(1.0);  // the loader lets go of the menu

    auto& save = ServiceLocator::GetService<game::SaveLoadService>();
    auto& worlds = ServiceLocator::GetService<game::WorldsDataService>();
    // A stored best time is what makes world 1 count as finished. It is saved before the mode
    // loads, so the gates find it when their scene comes up.
    save.Set("best-time-world-1", 41000);
    // The non-zero figures matter: the zero checks at the end would prove nothing if world 2 had
    // no saved run to clear.
    worlds.SetCurrentCheckpoint(2, 3, 12000, 4, false, game::IntNullable());  // an old run of world 2, left mid-way
    ServiceLocator::GetService<game::GameModeManager>().LoadMode(game::GameModeType::ClassicObby, false, false);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 600));
    run.world.StepSeconds(0.5);

    auto* gates = engine::GameObject::FindObjectOfType<game::GateGenerator>();
    ASSERT_NE(gates, nullptr);
    game::WorldGate* worldTwo = nullptr;
    // Entries can be empty references, so each is tested before its world is read.
    for (auto& gate : gates->Gates())
        if (gate && gate->World() == 2) worldTwo = gate.Get();
    ASSERT_NE(worldTwo, nullptr);
    // An open gate is recognised by its trigger object being active; a closed one could not be
    // driven into, so the test stops here.
    ASSERT_TRUE(worldTwo->GetTrigger()->GetGameObject()->IsActiveSelf()) << "world 1 finished opens world 2";

    game::BikeController* bike = ServiceLocator::GetService<game::PlayerService>().BikeController();
    ASSERT_NE(bike, nullptr);
    engine::Rigidbody* body = bike->Rigidbody();
    engine::Transform* gate = worldTwo->GetTrigger()->GetGameObject()->GetTransform();
    // Set down a few metres before the gate, facing it, and ridden in.
    const Vector3 facing = gate->GetForward();
    // Steps back against the gate's forward direction and lifts the bike a little. With the gate
    // at (0, 0, 10) facing +Z, the bike is set at (0, 0.7, 6), looking at +Z and so towards the
    // gate.
    body->SetPosition(gate->GetPosition() - facing * 4.0f + Vector3(0, 0.7f, 0));
    body->SetRotation(engine::Quaternion::LookRotation(facing, Vector3::up()));
    // Clears whatever motion the bike had at its spawn point, so that only the held key drives it.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    engine::Input::System().SetKey(engine::KeyCode::W, true);
    // The count runs from the start of the run and the first load was awaited above, so 2 means
    // the gate loaded the scene again. The limit is 360 steps.
    const bool reloaded = run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 2; }, 60 * 6);
    // Released before the assertion, since a failing ASSERT returns from the test at once and
    // would leave the key held.
    engine::Input::System().SetKey(engine::KeyCode::W, false);
    ASSERT_TRUE(reloaded) << "the gate takes the rider to its world";

    EXPECT_EQ(save.GetInt("current-world", 0), 2);
    EXPECT_EQ(
        ServiceLocator::GetService<game::LevelService>().GetCurrentWorldByGameMode(game::GameModeType::ClassicObby), 2);
    EXPECT_EQ(worlds.GetCurrentCheckpoint(2), 0) << "world 2 starts from its beginning";
    EXPECT_EQ(worlds.GetTime(2), 0);
    EXPECT_EQ(worlds.GetDeathCount(2), 0);
}

}  // namespace
