/*
 * Start fills each slider from its source and then subscribes to it, so later moves go straight to
 * the audio manager or to SaveSensitivity. Start also picks _saveKey by device, so it must run
 * before SaveSensitivity.
 */
#include "framework/settings/Settings.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "framework/settings/ICameraSensitivity.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(Settings, FW_FIELD(_soundSlider), FW_FIELD(_musicSlider), FW_FIELD(_sensitivitySlider),
                      FW_FIELD(_cameraController), FW_METHOD(SaveSensitivity))

void Settings::Start() {
    AudioManager* audio = AudioManager::Instance();
    if (engine::Slider* slider = _soundSlider.Get(); slider && audio) {
        slider->SetValue(audio->GetSoundVolume());
        slider->onValueChanged.Add(audio, &AudioManager::SetSoundVolume);
    }
    if (engine::Slider* slider = _musicSlider.Get(); slider && audio) {
        slider->SetValue(audio->GetMusicVolume());
        slider->onValueChanged.Add(audio, &AudioManager::SetMusicVolume);
    }
    _saveKey = sdk::WebPlatform::IsDesktop() ? kDesktopSensitivityKey : kMobileSensitivityKey;
    const float saved = engine::PlayerPrefs::GetFloat(_saveKey, 0.5f);
    engine::Slider* sensitivity = _sensitivitySlider.Get();
    if (sensitivity) {
        sensitivity->SetValue(saved);
        sensitivity->onValueChanged.Add(this, &Settings::SaveSensitivity);
    }
    // The slider had no listener when it was set, so the camera needs this call of its own.
    // Without a slider it gets the stored number.
    ApplyToCamera(sensitivity ? sensitivity->GetValue() : saved);
}

void Settings::SaveSensitivity(float value) {
    engine::PlayerPrefs::SetFloat(_saveKey, value);
    ApplyToCamera(value);
}

void Settings::ApplyToCamera(float value) {
    // The cast gives null both for an empty reference and for a component without the interface,
    // and either is skipped.
    if (auto* camera = dynamic_cast<ICameraSensitivity*>(_cameraController.Get())) camera->SetSensitivity(value);
}

}  // namespace game
