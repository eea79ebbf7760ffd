// The canvas registry: a scene's canvas announces itself; a gone canvas reads as none.
#include "framework/popups/GameCanvasService.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/popups/GameCanvasRegister.h"
#include "framework/startup/ServiceLocator.h"

using namespace game;

namespace {

class GameCanvasServiceTest : public ::testing::Test {
protected:
    GameCanvasServiceTest() {
        // Starts from a fresh locator, so the service registered next is the one that
        // GameCanvasRegister finds.
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<GameCanvasService>(std::make_unique<GameCanvasService>());
        service = &ServiceLocator::GetService<GameCanvasService>();
        // Counts how often the event is raised, so the tests can check that each registration
        // raises it once.
        service->onCanvasRegistered.Add([this] { ++registered; });
    }
    // Replaces the locator again, so no later test finds this service, whose listener points at
    // the fixture.
    ~GameCanvasServiceTest() override { ServiceLocator::Initialize(); }

    engine::testing::TestWorld world;
    GameCanvasService* service = nullptr;
    int registered = 0;
};

}  // namespace

TEST_F(GameCanvasServiceTest, EachScenesCanvasRegistersWhenItsComponentIsCreated) {
    int ready = 0;
    // Added before Initialize, because the event is raised inside that call.
    service->onInitialized.Add([&] { ++ready; });
    service->Initialize();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(service->GameCanvas(), nullptr);

    engine::GameObject* first = engine::GameObject::Create("Canvas");
    // The object is active, so Awake runs as the component is added; no frame has to pass before
    // the checks.
    first->AddComponent<GameCanvasRegister>();
    EXPECT_EQ(service->GameCanvas(), first);
    EXPECT_EQ(registered, 1);

    // The first canvas still exists here, so it is the new registration that replaces it and not
    // its loss.
    engine::GameObject* second = engine::GameObject::Create("Canvas");
    second->AddComponent<GameCanvasRegister>();
    EXPECT_EQ(service->GameCanvas(), second) << "the latest scene's canvas replaces the earlier one";
    EXPECT_EQ(registered, 2);
}

TEST_F(GameCanvasServiceTest, ACanvasGoneWithItsSceneReadsAsNoneUntilTheNextOneRegisters) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    service->RegisterCanvas(canvas);
    engine::Object::Destroy(canvas);
    // Lets the requested destruction take effect before the reference is read.
    world.Step();
    EXPECT_EQ(service->GameCanvas(), nullptr);
    // Losing a canvas raises no event: the count still stands at the one registration.
    EXPECT_EQ(registered, 1);
}

// A plain TEST, because the fixture would register the very service that has to be absent.
TEST(GameCanvasRegisterTest, WithoutTheServiceTheCanvasIsLoggedAndTheSceneGoesOn) {
    engine::testing::TestWorld world;
    ServiceLocator::Initialize();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<GameCanvasRegister>();
    EXPECT_TRUE(world.LogContains("GameCanvasService not registered"));
    // The failed lookup inside Awake must not cost the object its component.
    EXPECT_NE(canvas->GetComponent<GameCanvasRegister>(), nullptr);
}
