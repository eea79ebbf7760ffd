// The audio settings view puts the saved volumes on its sliders and leaves listening to the scene.
#include "framework/audio/AudioSettingsView.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/audio/AudioManager.h"
#include "framework/testing/TestFields.h"

using namespace game;

TEST(AudioSettingsViewTest, ShowsTheSavedVolumesOnItsFirstFrame) {
    engine::testing::TestWorld world;
    AudioManager& audio = *AudioManager::Instance();
    audio.SetSoundVolume(0.2f);
    audio.SetMusicVolume(0.9f);
    auto* sound = engine::GameObject::Create("Sound")->AddComponent<engine::Slider>();
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::Slider>();
    game::testing::AddWithFields<AudioSettingsView>("Audio settings", R"({"_soundSlider": 1, "_musicSlider": 2})",
                                                    {{1, sound}, {2, music}});
    world.Step();
    EXPECT_FLOAT_EQ(sound->GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(music->GetValue(), 0.9f);
    sound->SetValue(0.6f);  // the scene wires the sliders, not the view
    EXPECT_FLOAT_EQ(audio.GetSoundVolume(), 0.2f);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
