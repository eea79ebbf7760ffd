// A template clone per component: placed at the component's pose, released with it, also when destroyed mid-load.
#include "framework/assets/AddressablePrefabInstance.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

using namespace game;
using engine::GameObject;

namespace {

// Runs each test against the fixture catalogue with a fresh AssetProvider, in a world whose frames
// pass only when the test steps it. Tests compare two counts: the provider's users per key and the
// catalogue's own references.
class AddressablePrefabInstanceTest : public ::testing::Test {
protected:
    // The world is a member, so it exists before this body runs. The content root is set before
    // the provider is registered, and so before a load can start the catalogue.
    AddressablePrefabInstanceTest() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/assets/fixtures");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<AssetProvider>(std::make_unique<AssetProvider>());
        assets = &ServiceLocator::GetService<AssetProvider>();
    }
    // Scenes go first, services after them, as in a run of the game.
    ~AddressablePrefabInstanceTest() override {
        // Done by hand because members are destroyed only after this body: without it the scenes
        // would outlive the services reset on the next line.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // A copy of the fixture template `address` at `position`, its components created.
    AddressablePrefabInstance* Place(const std::string& address, engine::Vector3 position = {},
                                     engine::Transform* parent = nullptr) {
        // Waits on the spot, so the template is there without a step and the test alone decides
        // how many frames the component gets.
        auto load = engine::Addressables::LoadAssetAsync<GameObject>(address);
        GameObject* copy =
            GameObject::Instantiate(*load.WaitForCompletion(), position, engine::Quaternion::identity(), parent);
        // This load served only to make the copy; a handle kept here would stay in the catalogue's
        // counts.
        engine::Addressables::Release(load);
        return copy->GetComponent<AddressablePrefabInstance>();
    }
    static int Crates() { return engine::Addressables::ReferenceCount("Props/Crate"); }
    // Names the crate by GUID rather than by address, so its RuntimeKey is the key to ask the
    // provider for.
    static engine::AssetReference Crate() {
        return engine::AssetReference(engine::ContentCatalog::DefaultGuid("Props/Crate"));
    }

    engine::testing::TestWorld world;
    AssetProvider* assets = nullptr;
};

TEST_F(AddressablePrefabInstanceTest, LoadsItsTemplateAndPlacesOneCloneUnderItself) {
    AddressablePrefabInstance* spawner = Place("Parts/Spawner", {3, 0, 4});
    EXPECT_EQ(spawner->Instance(), nullptr);
    world.Step(4);
    GameObject* clone = spawner->Instance();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "Crate(Clone)");
    EXPECT_EQ(clone->GetTransform()->GetParent(), spawner->GetTransform());
    EXPECT_EQ(clone->GetTransform()->GetPosition(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(assets->GetRefCount(Crate().RuntimeKey()), 1);

    // A Ref reads null once its object is destroyed, where the plain pointer could no longer be
    // looked at.
    const engine::Ref<GameObject> cloneRef(clone);
    GameObject::Destroy(spawner->GetGameObject());
    world.Step(1);
    EXPECT_EQ(cloneRef.Get(), nullptr);
    EXPECT_EQ(assets->GetRefCount(Crate().RuntimeKey()), 0);
    EXPECT_EQ(Crates(), 0);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(AddressablePrefabInstanceTest, DestroyedBeforeItsLoadEndsItReleasesOnceAndMakesNoClone) {
    AddressablePrefabInstance* spawner = Place("Parts/Spawner");
    // No step comes between placing and destroying, so the load is still under way.
    GameObject::Destroy(spawner->GetGameObject());
    // One step more than the first test allows for a complete load, so a late clone would show by
    // now.
    world.Step(5);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_EQ(assets->GetRefCount(Crate().RuntimeKey()), 0);
    EXPECT_EQ(Crates(), 0);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(AddressablePrefabInstanceTest, APreloadedTemplateIsNeverReleasedByTheComponent) {
    auto preload = assets->PreloadLabel("mode_a");
    ASSERT_TRUE(world.StepUntil([&] { return preload.IsCompleted(); }, 30));
    GameObject* parent = GameObject::Create("Parent");
    // Not parented to itself: a sibling, under the spawner's parent.
    AddressablePrefabInstance* spawner = Place("Parts/PreloadedSpawner", {}, parent->GetTransform());
    GameObject* clone = nullptr;
    // The condition also stores the clone it finds, for the checks below.
    ASSERT_TRUE(world.StepUntil([&] { return (clone = spawner->Instance()) != nullptr; }, 3));
    EXPECT_EQ(clone->GetTransform()->GetParent(), parent->GetTransform());
    GameObject::Destroy(spawner->GetGameObject());
    world.Step(1);
    // The single reference is the handle held by the label's preload; a release by the component
    // would have brought it to 0.
    EXPECT_EQ(Crates(), 1) << "the label's count, untouched";
    EXPECT_EQ(assets->GetPreloadedRefCount("Props/Crate"), 1);
}

TEST_F(AddressablePrefabInstanceTest, AMissingTemplateIsLoggedWithTheComponent) {
    AddressablePrefabInstance* spawner = Place("Parts/BrokenSpawner");  // names no asset of the catalogue
    world.Step(3);
    EXPECT_EQ(spawner->Instance(), nullptr);
    ASSERT_EQ(world.Errors().size(), 1u);
    // GetRequiredLoaded throws this text when neither the cache nor a load on the spot yields the
    // asset.
    EXPECT_NE(world.Errors()[0].find("Addressable asset was not preloaded."), std::string::npos) << world.Errors()[0];
    EXPECT_EQ(world.Log().back().context, spawner->GetName());

    // With no reference set, the returned task has already failed before a frame passes; the log
    // is read a step later.
    auto unset = GameObject::Create("Unset")->AddComponent<AddressablePrefabInstance>()->LoadPrefabAsync();
    EXPECT_TRUE(unset.IsFaulted());
    world.Step(1);
    EXPECT_TRUE(world.LogContains("AddressablePrefabInstance has an invalid prefab reference."));
}

}  // namespace
