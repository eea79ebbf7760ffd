// The shipped player vehicle with the shipped fallback models: both installed at once, the rider seated with
// hands on the grips and feet on the pedals once the rig has been solved.
#include <gtest/gtest.h>

#include <string>

#include "SourcePaths.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/FakeTemplateCatalog.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

using namespace game;
using engine::Vector3;

namespace {

// Builds the smallest set of services a vehicle needs for its fallback models: real content, an
// asset provider and a skin provider over a fake catalog. No SkinManager is registered here, so a
// player vehicle has no store to follow.
class FallbackModelsContentTest : public ::testing::Test {
protected:
    FallbackModelsContentTest() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/content");
        engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_SOURCE_DIR "/content/physics.json"));
        ServiceLocator::Initialize();
        context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
        assets.Initialize();
        // Initialisation finishes over several steps, so the world is run until its task
        // completes; the skin provider is built on the assets only after that.
        world.StepUntil([&] { return assets.InitializationTask().IsCompleted(); }, 30);
        provider = std::make_unique<SkinAssetProvider>(assets, *context, catalog);
        provider->Initialize();
        ServiceLocator::Current()->Register<SkinAssetProvider>(*provider);
    }
    ~FallbackModelsContentTest() override {
        // The destructor body runs before any member is destroyed, so the world is shut down while
        // the skin provider, which vehicles return their references to, still exists.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // Members are destroyed in reverse order: the skin provider goes first, ahead of the assets
    // and the catalog it was built on.
    engine::testing::TestWorld world;
    engine::testing::FakeTemplateCatalog catalog;
    AssetProvider assets;
    UpdateContext* context = nullptr;
    std::unique_ptr<SkinAssetProvider> provider;
};

TEST_F(FallbackModelsContentTest, ThePlayerBikeShowsTheGreyFallbacksWithTheRiderSeatedHandsOnGripsFeetOnPedals) {
    engine::GameObject* vehicle = engine::Templates::Instantiate("templates/Player Bike.json");
    ASSERT_NE(vehicle, nullptr);
    auto* controller = vehicle->GetComponent<SkinChangeController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(vehicle->GetTransform()->Find("Model"), nullptr) << "the models come from the skins now";
    BikeSkinComponent* bike = controller->CurrentBike();
    PlayerSkinComponent* rider = controller->CurrentPlayer();
    ASSERT_NE(bike, nullptr);
    ASSERT_NE(rider, nullptr);
    // Searching backwards from position 0 can match only at the start, so 0 means the name has
    // this prefix; whatever follows it is ignored.
    EXPECT_EQ(bike->GetGameObject()->GetName().rfind("Fallback Bike Gameplay", 0), 0u);
    EXPECT_EQ(rider->GetGameObject()->GetName().rfind("Fallback Player Gameplay", 0), 0u);
    // This must stop the test on failure, because the loop below indexes containers 0 to 3 without
    // a check.
    ASSERT_EQ(bike->IKTargetContainers().size(), 4u);
    world.Step(120);  // falling freely: the rider must come along

    struct Limb {
        const char* name;
        engine::TwoBoneIKConstraint* ik;
        size_t container;
    };
    // The indices follow the container order, grips before pedals and left before right; a wrong
    // pairing would measure a hand against a pedal.
    const Limb limbs[] = {{"left hand", rider->LeftHand.Get(), 0},
                          {"right hand", rider->RightHand.Get(), 1},
                          {"left foot", rider->LeftFoot.Get(), 2},
                          {"right foot", rider->RightFoot.Get(), 3}};
    for (const Limb& limb : limbs) {
        ASSERT_NE(limb.ik, nullptr) << limb.name;
        ASSERT_NE(limb.ik->GetTip(), nullptr) << limb.name;
        const Vector3 reached = limb.ik->GetTip()->GetPosition();
        const Vector3 wanted = bike->IKTargetContainers()[limb.container]->GetPosition();
        // The solver only has to come close: a tip 0.015 from its container passes, one 0.03 away
        // fails.
        EXPECT_LT(Vector3::Distance(reached, wanted), 0.02f)
            << limb.name << " at " << reached.x << ", " << reached.y << ", " << reached.z << " for " << wanted.x << ", "
            << wanted.y << ", " << wanted.z;
    }
    // The rider is put exactly on the player point rather than solved towards it, hence the far
    // tighter tolerance.
    EXPECT_LT(Vector3::Distance(rider->GetTransform()->GetPosition(), bike->PlayerPoint()->GetPosition()), 1e-4f);
    for (const auto& e : world.Log())
        EXPECT_EQ(e.message.find("Content error"), std::string::npos) << e.message;
}

}  // namespace
