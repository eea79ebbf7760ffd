// The settings screen: volume sliders bound to the audio manager, and the camera sensitivity saved per kind of
// device and handed to the camera.
#include "framework/settings/Settings.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/audio/AudioManager.h"
#include "framework/settings/ICameraSensitivity.h"
#include "framework/testing/TestFields.h"
#include "sdk/platform/WebPlatform.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// Both a component and an ICameraSensitivity, so that the cast in Settings::ApplyToCamera finds
// the interface. It keeps the last factor it was given; -1 lies outside 0..1 and so means that
// none has arrived.
struct FakeCamera : engine::Component, ICameraSensitivity {
    float sensitivity = -1;
    void SetSensitivity(float value) override { sensitivity = value; }
};

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // Called for its effect: the manager must exist before the step below can run its first
        // frame.
        AudioManager::Instance();
        world.Step();  // the manager's first frame saves the volumes; start from a store without them
        for (const char* key : {"SM_MusicMute", "SM_SoundMute", "SM_MusicVolume", "SM_SoundVolume"})
            PlayerPrefs::DeleteKey(key);
    }
    // The device type is process-wide, so a test that chose Mobile must not pass it on to the next
    // one.
    ~SettingsTest() override { sdk::WebPlatform::SetDeviceType(sdk::DeviceType::Desktop); }

    /// Opens a settings screen with three sliders and, when asked, a camera.
    void Open(sdk::DeviceType device, bool withCamera = true) {
        sdk::WebPlatform::SetDeviceType(device);
        engine::GameObject* screen = engine::GameObject::Create("Settings");
        // Kept inactive while it is put together, so that Start waits for the references set
        // below; run earlier, it would find no sliders and bind nothing.
        screen->SetActive(false);
        sound = engine::GameObject::Create("Sound")->AddComponent<engine::Slider>();
        music = engine::GameObject::Create("Music")->AddComponent<engine::Slider>();
        sensitivity = engine::GameObject::Create("Sensitivity")->AddComponent<engine::Slider>();
        // The camera is created in either case; withCamera decides only whether the screen refers
        // to it.
        camera = engine::GameObject::Create("Camera")->AddComponent<FakeCamera>();
        auto* settings = screen->AddComponent<Settings>();
        // The numbers in the JSON are ids, matched to objects by the list at the end: 3 is the
        // sensitivity slider, 4 the camera.
        game::testing::SetFields(*settings,
                                 withCamera ? R"({"_soundSlider": 1, "_musicSlider": 2, "_sensitivitySlider": 3,
                                                  "_cameraController": 4})"
                                            : R"({"_soundSlider": 1, "_musicSlider": 2, "_sensitivitySlider": 3})",
                                 {{1, sound}, {2, music}, {3, sensitivity}, {4, camera}});
        screen->SetActive(true);
        world.Step();
    }

    engine::testing::TestWorld world;
    engine::Slider* sound = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* sensitivity = nullptr;
    FakeCamera* camera = nullptr;
};

TEST_F(SettingsTest, OnAPhoneTheSensitivityIsKeptUnderTheMobileKey) {
    Open(sdk::DeviceType::Mobile);
    // Nothing was saved under the mobile key, so Start falls back to 0.5 and hands the same value
    // to the camera.
    EXPECT_FLOAT_EQ(sensitivity->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(camera->sensitivity, 0.5f);
    // Setting the value raises the change event, which now has SaveSensitivity as its listener,
    // just as a moved slider would.
    sensitivity->SetValue(0.8f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MobileSensitivity"), 0.8f);
    EXPECT_FLOAT_EQ(camera->sensitivity, 0.8f);
    EXPECT_FALSE(PlayerPrefs::HasKey("DesktopSensitivity"));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(SettingsTest, OnADesktopTheSavedDesktopSensitivityIsShownAndKept) {
    // The two keys hold different values, so reading the wrong one would show 0.9 instead of 0.3.
    PlayerPrefs::SetFloat("DesktopSensitivity", 0.3f);
    PlayerPrefs::SetFloat("MobileSensitivity", 0.9f);
    Open(sdk::DeviceType::Desktop);
    EXPECT_FLOAT_EQ(sensitivity->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(camera->sensitivity, 0.3f);
    sensitivity->SetValue(0.6f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DesktopSensitivity"), 0.6f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MobileSensitivity"), 0.9f);
}

TEST_F(SettingsTest, VolumeSlidersShowTheSavedVolumesAndSetThemWhenMoved) {
    AudioManager& audio = *AudioManager::Instance();
    audio.SetSoundVolume(0.25f);
    audio.SetMusicVolume(0.75f);
    // Setting a volume can save it as well, so the keys are cleared again. The manager still holds
    // 0.25 and 0.75, and the sliders are filled from it, not from the store.
    for (const char* key : {"SM_MusicMute", "SM_SoundMute", "SM_MusicVolume", "SM_SoundVolume"})
        PlayerPrefs::DeleteKey(key);
    Open(sdk::DeviceType::Desktop, false);
    EXPECT_FLOAT_EQ(sound->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(music->GetValue(), 0.75f);
    // Opening the screen saved nothing.
    for (const char* key : {"SM_SoundVolume", "SM_MusicVolume", "DesktopSensitivity", "MobileSensitivity"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    sound->SetValue(0.1f);
    music->SetValue(1.0f);
    EXPECT_FLOAT_EQ(audio.GetSoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio.GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SM_SoundVolume"), 0.1f);
    sensitivity->SetValue(0.2f);  // no camera to tell
    // SaveSensitivity writes the value before it looks for a camera, so it is kept even without
    // one.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DesktopSensitivity"), 0.2f);
}

}  // namespace
