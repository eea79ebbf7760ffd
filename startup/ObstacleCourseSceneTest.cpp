// The "Obstacle Course" developer scene, opened through the whole start-up as `--scene` opens it, with the real bike
// ridden straight ahead once the start gate drops: the floor button sinks and breaks the crate, the warning light
// comes on over its zone, and the lava kills the rider once; the button rises again and the rider comes back at the
// checkpoint. A ramp dropped from the ramp button before the lava launches the bike over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levelobjects/TriggerButton.h"
#include "player/abilities/RampSpawner.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using game::testing::StartupRun;

// Rides the bike straight down the course and watches what it sets off, once into the lava and
// once over it. Both tests start the game, wait for the scene's single load and hook a death
// counter before they press W. Progress is read from object state: active flags, the button's
// pressed state, the ramp counter's text and the bike's position. The waits follow the order of
// the pieces along the track, each starting where the one before it stopped.
constexpr const char* kScene = "Obstacle Course";

// Finds an object by a path such as "Canvas/Countdown": the part before the first slash is looked
// up in the scene, the rest below that object's transform. Gives null when either part is missing,
// so callers check the result before use.
engine::GameObject* At(const std::string& path) {
    // Without a slash this is npos, and substr(0, npos) below then yields the whole path as the
    // object's name.
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* child = root->GetTransform()->Find(path.substr(slash + 1));
    return child ? child->GetGameObject() : nullptr;
}

TEST(ObstacleCourseSceneTest, RidingStraightPressesTheButtonBreaksTheCrateAndDiesInTheLavaOnce) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    run.world.Step(2);
    // Scene content that failed to load properly shows up as a log entry, so the whole log so far
    // is searched before the ride.
    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;

    auto& players = game::ServiceLocator::GetService<game::PlayerService>();
    game::DangerZoneDetector* detector = players.DangerZoneDetector();
    ASSERT_NE(detector, nullptr);
    int deaths = 0;
    // Hooked up before the ride so that no death is missed; the counter is a local and is captured
    // by reference.
    detector->onDied.Add([&] { ++deaths; });
    engine::GameObject* gate = At("Start Gate");
    engine::GameObject* countdown = At("Canvas/Countdown");
    engine::GameObject* crate = At("Destructible Crate/Intact");
    engine::GameObject* light = At("Warning Post/Warning Light");
    auto* button = At("Floor Button")->GetComponent<game::TriggerButton>();
    ASSERT_TRUE(gate && countdown && crate && light && button);
    EXPECT_TRUE(countdown->IsActiveSelf());

    // Held while the gate is still up, so the bike sets off as soon as the countdown drops it.
    engine::Input::System().SetKey(engine::KeyCode::W, true);
    ASSERT_TRUE(run.world.StepUntil([&] { return !gate->IsActiveSelf(); }, 60 * 10)) << "the countdown drops the gate";
    EXPECT_FALSE(countdown->IsActiveSelf());
    ASSERT_TRUE(run.world.StepUntil([&] { return button->IsPressed(); }, 60 * 10));
    // A short limit of 60 steps: the crate must break within a second of the button going down, as
    // an effect of the press.
    ASSERT_TRUE(run.world.StepUntil([&] { return !crate->IsActiveSelf(); }, 60));
    // The crate is two objects, and breaking it switches the intact one off and the broken one on.
    EXPECT_TRUE(At("Destructible Crate/Broken")->IsActiveSelf());
    ASSERT_TRUE(run.world.StepUntil([&] { return light->IsActiveSelf(); }, 60 * 10));
    ASSERT_TRUE(run.world.StepUntil([&] { return deaths > 0; }, 60 * 10));
    EXPECT_EQ(detector->LastDeathReason(), game::DeathReason::DangerZone);
    EXPECT_FALSE(light->IsActiveSelf()) << "the rider left the warning zone before the lava";

    // Released before the respawn; with W held the bike would leave the checkpoint again and the
    // position check at the end would fail.
    engine::Input::System().SetKey(engine::KeyCode::W, false);
    ASSERT_TRUE(run.world.StepUntil([&] { return detector->isAlive(); }, 60 * 5));
    // Gives the button time to rise and a wrongly repeated death time to be counted before the
    // final checks.
    run.world.StepSeconds(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(button->IsPressed()) << "the button rose again";
    EXPECT_LT(players.PlayerTransform()->GetPosition().z, 12) << "back at the checkpoint";
}

TEST(ObstacleCourseSceneTest, ARampDroppedBeforeTheLavaLaunchesTheBikeOverIt) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    run.world.Step(2);

    auto& players = game::ServiceLocator::GetService<game::PlayerService>();
    game::DangerZoneDetector* detector = players.DangerZoneDetector();
    engine::Transform* bike = players.PlayerTransform();
    ASSERT_TRUE(detector && bike);
    int deaths = 0;
    detector->onDied.Add([&] { ++deaths; });
    engine::GameObject* rampButton = At("Ramp Canvas/Ramp Button");
    ASSERT_NE(rampButton, nullptr);
    auto* count = rampButton->GetComponentInChildren<engine::Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), "3/3");

    engine::Input::System().SetKey(engine::KeyCode::W, true);
    // Waits until the bike is well under way, so the ramp is dropped while there is still track
    // left before the lava.
    ASSERT_TRUE(run.world.StepUntil([&] { return bike->GetPosition().z > 26; }, 60 * 15));
    // The height on flat track just before the ramp, used as the zero for the launch: riding at
    // 0.7 and peaking at 1.9 would count as 1.2.
    const float ridingHeight = bike->GetPosition().y;
    rampButton->GetComponent<engine::Button>()->Press();
    // No step is run after Press, so the counter has to change within the click itself.
    EXPECT_EQ(count->GetText(), "2/3");
    float highest = ridingHeight;
    // Ends on crossing z 44 or on a death, whichever comes first, so a fall into the lava is
    // reported by the death count below and not as a timeout. The condition also records the peak
    // on each step.
    ASSERT_TRUE(run.world.StepUntil(
        [&] {
            highest = std::max(highest, bike->GetPosition().y);
            return bike->GetPosition().z > 44 || deaths > 0;
        },
        60 * 5));
    EXPECT_EQ(deaths, 0) << "over the lava, not into it";
    EXPECT_GT(highest - ridingHeight, 1) << "launched off the ramp";
    engine::Input::System().SetKey(engine::KeyCode::W, false);
}

}  // namespace
