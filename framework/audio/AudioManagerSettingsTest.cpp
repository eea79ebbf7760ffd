// The shipped audio settings and the game mixer they name: the sliders and mutes act on the music and sound
// paths, UI sounds follow the sound settings.
#include "framework/audio/AudioManagerSettings.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using game::AudioManagerSettings;

TEST(AudioManagerSettingsTest, TheShippedSettingsNameTheGroupsOfOneGameMixer) {
    engine::testing::TestWorld world;
    auto* settings = engine::Resources::Load<AudioManagerSettings>("Audio/AudioManagerSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_GT(settings->MusicFadeTime, 0.0f);
    EXPECT_GT(settings->musicAudioSourceVolume, 0.0f);
    EXPECT_LE(settings->musicAudioSourceVolume, 1.0f);
    engine::AudioMixerGroup* master = settings->masterMixerGroup.Get();
    engine::AudioMixerGroup* music = settings->MusicAudioMixerGroup.Get();
    engine::AudioMixerGroup* sounds = settings->SoundAudioMixerGroup.Get();
    engine::AudioMixerGroup* ui = settings->UISoundAudioMixerGroup.Get();
    // The lines below dereference these pointers, so a missing group has to end the test here.
    ASSERT_TRUE(master && music && sounds && ui);
    engine::AudioMixer* mixer = master->GetAudioMixer();
    EXPECT_EQ(master, &mixer->GetMaster());
    // The volume parameters go to the mixer of masterMixerGroup, so a group from another mixer
    // would not follow the sliders and mutes.
    for (engine::AudioMixerGroup* group : {music, sounds, ui})
        EXPECT_EQ(group->GetAudioMixer(), mixer);
    // Comparing vectors fixes the order of the parameters as well as their names.
    EXPECT_EQ(mixer->GetExposedParameters(),
              (std::vector<std::string>{"MusicVolume", "VolumeMusic", "SoundVolume", "VolumeSounds"}));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();

    // Each parameter reaches the paths it is meant for, and only those.
    const struct {
        const char* parameter;
        bool music, sounds, ui;
    } cases[] = {{"MusicVolume", true, false, false},
                 {"VolumeMusic", true, false, false},
                 {"SoundVolume", false, true, true},
                 {"VolumeSounds", false, true, true}};
    for (const auto& c : cases) {
        // -80 dB is a gain of 10^(-80/20) = 0.0001, well under the 0.001 (-60 dB) that counts as
        // silent below.
        ASSERT_TRUE(mixer->SetFloat(c.parameter, -80.0f));
        EXPECT_EQ(music->GetLinearGain() < 0.001f, c.music) << c.parameter;
        EXPECT_EQ(sounds->GetLinearGain() < 0.001f, c.sounds) << c.parameter;
        EXPECT_EQ(ui->GetLinearGain() < 0.001f, c.ui) << c.parameter;
        // Back to 0 dB, or the next case would still find this path silenced.
        mixer->SetFloat(c.parameter, 0.0f);
    }
}

TEST(AudioManagerSettingsTest, SettersSaveAllFourValuesAndLoadReadsThemBack) {
    engine::testing::TestWorld world;
    auto* settings = engine::ScriptableObject::CreateInstance<AudioManagerSettings>();
    // One setter call has to write the other three values too, here still at their defaults.
    // Reading with -1 as the fallback tells a missing key from a stored 0.
    settings->SetSoundVolume(0.3f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SM_MusicMute", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SM_SoundMute", -1), 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SM_MusicVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SM_SoundVolume", -1), 0.3f);
    settings->SetMusicMuted(true);
    settings->SetMusicVolume(0.9f);

    // A second instance starts from the member defaults, so the 0.9, the 0.3 and the mute can come
    // only from the preferences store.
    auto* reloaded = engine::ScriptableObject::CreateInstance<AudioManagerSettings>();
    reloaded->LoadSettings();
    EXPECT_TRUE(reloaded->GetMusicMuted());
    EXPECT_FALSE(reloaded->GetSoundMuted());
    EXPECT_FLOAT_EQ(reloaded->GetMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(reloaded->GetSoundVolume(), 0.3f);
    engine::Object::DestroyImmediate(settings);
    engine::Object::DestroyImmediate(reloaded);
}
