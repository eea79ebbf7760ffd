// The shipped "Classic Obby World" win screen, opened through the whole start-up: inactive until opened, then it
// reads the run's figures, the needle sweeps, and the multiply press stops it; the HUD shows the run's clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/bootstrap/LevelBootstrapper.h"
#include "modes/race/StopWatch.h"
#include "modes/winscreen/RewardScale.h"
#include "modes/winscreen/WinScreenOpener.h"
#include "startup/testing/StartupRun.h"

namespace {

using game::testing::StartupRun;

constexpr const char* kScene = "Classic Obby World";

// Inactive objects too: the win canvas starts inactive.
engine::Transform* At(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = nullptr;
    for (engine::GameObject* object : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (object->GetName() == path.substr(0, slash)) root = object;
    if (!root || slash == std::string::npos) return root ? root->GetTransform() : nullptr;
    return root->GetTransform()->Find(path.substr(slash + 1));
}

std::string TextAt(const std::string& path) {
    engine::Transform* t = At(path);
    engine::Text* text = t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + path + ">";
}

TEST(WinScreenSceneTest, OpenedItReadsTheRunSweepsTheNeedleAndTheMultiplyPressStopsIt) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}});
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf("Main Menu") == 1; }, 1200));
    run.world.StepSeconds(1.0);  // the loader lets go of the menu
    // Loaded by name, not through its mode, so the win screen reads a run of no world.
    game::ServiceLocator::GetService<game::SceneLoadingService>().LoadScene(kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    run.world.Step(2);
    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;

    engine::GameObject* race = At("Race") ? At("Race")->GetGameObject() : nullptr;
    ASSERT_NE(race, nullptr);
    auto* stopwatch = race->GetComponent<game::StopWatch>();
    stopwatch->Setup(61500, false);
    EXPECT_EQ(TextAt("Canvas/Stopwatch/Value"), "01:01.50");
    EXPECT_EQ(TextAt("Canvas/Deaths/Value"), "0");
    engine::Transform* win = At("Win Canvas");
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->GetGameObject()->IsActiveSelf());

    race->GetComponent<game::WinScreenOpener>()->Open();
    EXPECT_TRUE(win->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(At("Canvas")->GetGameObject()->IsActiveSelf());
    run.world.Step();
    EXPECT_EQ(TextAt("Win Canvas/Panel/World"), engine::Localization::Get("World/World") + " 0");  // no mode entered
    EXPECT_EQ(TextAt("Win Canvas/Panel/Time"), "01:01.50");
    EXPECT_EQ(TextAt("Win Canvas/Panel/Coins"), "0<sprite name=coin>");  // no level placed
    EXPECT_EQ(TextAt("Win Canvas/Panel/Reward Scale/x5 2"), "x5");

    auto* scale = At("Win Canvas/Panel/Reward Scale")->GetGameObject()->GetComponent<game::RewardScale>();
    run.world.StepSeconds(0.7);
    EXPECT_GT(scale->NeedleValue(), 0.3f);
    At("Win Canvas/Panel/Multiply")->GetGameObject()->GetComponent<engine::Button>()->Press();
    const float stopped = scale->NeedleValue();
    run.world.StepSeconds(0.5);
    EXPECT_EQ(scale->NeedleValue(), stopped);
    // The shipped skins have no models yet: each vehicle says so and keeps its fallback models. Opened without a
    // mode, the scene has no level to build, which the catalogue and the bootstrapper say.
    for (const std::string& e : run.world.Errors())
        if (e.find("asset reference for skin") == std::string::npos && e.find("for mode None") == std::string::npos &&
            e != game::LevelBootstrapper::UNRESOLVED_LEVEL_ERROR)
            ADD_FAILURE() << e;
}

}  // namespace
