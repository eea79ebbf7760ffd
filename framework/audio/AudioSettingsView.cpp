/*
 * Copies the audio manager's current volumes once, at start, onto whichever sliders are assigned;
 * without a manager both sliders keep the values they had.
 */
#include "framework/audio/AudioSettingsView.h"

#include "framework/audio/AudioManager.h"

namespace game {

FW_REGISTER_COMPONENT(AudioSettingsView, FW_FIELD(_soundSlider), FW_FIELD(_musicSlider))

void AudioSettingsView::Start() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (engine::Slider* slider = _soundSlider.Get()) slider->SetValue(audio->GetSoundVolume());
    if (engine::Slider* slider = _musicSlider.Get()) slider->SetValue(audio->GetMusicVolume());
}

}  // namespace game
