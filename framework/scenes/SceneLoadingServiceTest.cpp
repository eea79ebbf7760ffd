// One scene load at a time; IsLoading holds until the new scene has run its first frames.
#include "framework/scenes/SceneLoadingService.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/UpdateContext.h"

using namespace game;

TEST(SceneLoadingServiceTest, LoadsOneSceneAtATime) {
    engine::testing::TestWorld world;
    auto* contextObject = engine::GameObject::Create("UpdateContext");
    auto* context = contextObject->AddComponent<UpdateContext>();
    engine::GameObject::DontDestroyOnLoad(contextObject);
    std::vector<std::string> loads;
    for (const char* name : {"First", "Second"})
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) { return true; });
    engine::SceneManager::sceneLoaded().Add(
        [&](engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.GetName()); });

    SceneLoadingService loader(*context);
    loader.LoadScene("First");
    EXPECT_TRUE(loader.IsLoading());
    loader.LoadScene("Second");  // dropped
    world.Step(10);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(loads, (std::vector<std::string>{"First"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "First");

    loader.LoadScene("Unknown");  // logged by the engine; the loader is free again at once
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(world.Errors().size(), 1u);
}
