#include "framework/audio/AudioManagerSettings.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

FW_REGISTER_ASSET(AudioManagerSettings, FW_FIELD(MusicFadeTime), FW_FIELD(musicAudioSourceVolume),
                  FW_FIELD(masterMixerGroup), FW_FIELD(MusicAudioMixerGroup), FW_FIELD(SoundAudioMixerGroup),
                  FW_FIELD(UISoundAudioMixerGroup))

namespace {

// A mixer file gives the mixer first and then its groups, so settings can pick a group by name. The groups
// belong to the mixer: when the file is unloaded the mixer goes first and takes them with it.
std::vector<engine::Object*> LoadMixerFile(const engine::AssetFileRequest& request) {
    engine::AudioMixer* mixer = engine::AudioMixer::LoadFromFile(request.path);
    std::vector<engine::Object*> objects{mixer};
    for (engine::AudioMixerGroup* group : mixer->GetGroups())
        objects.push_back(group);
    return objects;
}

[[maybe_unused]] const bool kMixerFilesLoad =
    (engine::AssetRegistry::RegisterFileLoader(".mixer", &LoadMixerFile), true);

}  // namespace

void AudioManagerSettings::SaveSettings() const {
    engine::PlayerPrefs::SetInt(kMusicMuteKey, _mutedMusic ? 1 : 0);
    engine::PlayerPrefs::SetInt(kSoundMuteKey, _mutedSound ? 1 : 0);
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, _musicVolume);
    engine::PlayerPrefs::SetFloat(kSoundVolumeKey, _soundVolume);
}

void AudioManagerSettings::LoadSettings() {
    _mutedMusic = engine::PlayerPrefs::GetInt(kMusicMuteKey, 0) == 1;
    _mutedSound = engine::PlayerPrefs::GetInt(kSoundMuteKey, 0) == 1;
    _musicVolume = engine::PlayerPrefs::GetFloat(kMusicVolumeKey, 0.5f);
    _soundVolume = engine::PlayerPrefs::GetFloat(kSoundVolumeKey, 0.5f);
}

void AudioManagerSettings::SetMusicMuted(bool muted) {
    _mutedMusic = muted;
    SaveSettings();
}

void AudioManagerSettings::SetSoundMuted(bool muted) {
    _mutedSound = muted;
    SaveSettings();
}

void AudioManagerSettings::SetSoundVolume(float volume) {
    _soundVolume = volume;
    SaveSettings();
}

void AudioManagerSettings::SetMusicVolume(float volume) {
    _musicVolume = volume;
    SaveSettings();
}

}  // namespace game
