// A clip from the mode's preloaded label goes into the audio source when the component is created.
#include "framework/assets/AddressableAudioSourceClip.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ContentSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

using namespace game;
using engine::GameObject;

namespace {

class AddressableAudioSourceClipTest : public ::testing::Test {
protected:
    AddressableAudioSourceClipTest() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/assets/fixtures");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<AssetProvider>(std::make_unique<AssetProvider>());
    }
    // Scenes go first, services after them, as in a run of the game.
    ~AddressableAudioSourceClipTest() override {
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // A speaker made from the fixture template, with an audio source added before its components are created.
    engine::AudioSource* Speaker(const std::string& address, engine::AudioClip* previous) {
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        auto load = engine::Addressables::LoadAssetAsync<GameObject>(address);
        GameObject* speaker = GameObject::Instantiate(*load.WaitForCompletion(), holder->GetTransform());
        engine::Addressables::Release(load);
        auto* source = speaker->AddComponent<engine::AudioSource>();
        source->SetClip(previous);
        source->SetPlayOnAwake(false);  // what plays is this component's doing
        holder->SetActive(true);
        return source;
    }

    engine::testing::TestWorld world;
};

TEST_F(AddressableAudioSourceClipTest, TakesThePreloadedClipAndPlaysIt) {
    auto preload = ServiceLocator::GetService<AssetProvider>().PreloadLabel("mode_a");
    ASSERT_TRUE(world.StepUntil([&] { return preload.IsCompleted(); }, 30));
    engine::AudioSource* source = Speaker("Parts/Speaker", nullptr);
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_EQ(source->GetClip()->GetName(), "whistle");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AddressableAudioSourceClipTest, WithoutThePreloadTheSourceKeepsItsClipAndTheErrorIsLogged) {
    ServiceLocator::GetService<AssetProvider>().Initialize();
    world.Step(3);
    auto old = engine::Addressables::LoadAssetAsync<engine::AudioClip>("Sounds/Whistle");
    engine::AudioClip* previous = old.WaitForCompletion();
    engine::AudioSource* source = Speaker("Parts/BrokenSpeaker", previous);  // names no asset
    EXPECT_EQ(source->GetClip(), previous);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(world.LogContains("Addressable asset was not preloaded."));
}

}  // namespace
