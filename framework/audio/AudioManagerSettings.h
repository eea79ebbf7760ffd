#pragma once
// The audio manager's settings asset (content/resources/Audio/AudioManagerSettings.json): fade time, music level
// and the game mixer's groups, set in content; and the player's saved audio settings, kept in the preferences
// store under the "SM_" keys (written directly, not through the save service, so they do not count as saves).
//
// Mixer groups come from a mixer description file (".mixer", the JSON of engine::AudioMixer::FromJson); an asset
// reference names the group: {"file": "sounds/GameMixer.mixer", "name": "Music"}.
#include "engine/assets/ScriptableObject.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AudioManagerSettings : public engine::ScriptableObject {
    ENGINE_ASSET(AudioManagerSettings)
public:
    ///@name Saved keys
    static constexpr const char* kMusicMuteKey = "SM_MusicMute";
    static constexpr const char* kSoundMuteKey = "SM_SoundMute";
    static constexpr const char* kMusicVolumeKey = "SM_MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SM_SoundVolume";

    ///@name Set on the asset
    /// Seconds of each half of a music cross-fade, and of the sound fade-out.
    float MusicFadeTime = 2.0f;
    /// Volume 0..1 of the music source for a music started without one; changed at run time only by the manager.
    float musicAudioSourceVolume = 0.5f;
    /// Group whose mixer takes the volume parameters.
    engine::Ref<engine::AudioMixerGroup> masterMixerGroup;
    /// Output of the music source.
    engine::Ref<engine::AudioMixerGroup> MusicAudioMixerGroup;
    /// Output of the 2D channel sources and of the 3D pool.
    engine::Ref<engine::AudioMixerGroup> SoundAudioMixerGroup;
    /// Output of the UI sound source.
    engine::Ref<engine::AudioMixerGroup> UISoundAudioMixerGroup;

    ///@name Saved settings
    /// Writes all four saved values.
    void SaveSettings() const;
    /// Reads all four saved values (a mute only when stored as exactly 1; volumes 0.5 when absent).
    void LoadSettings();
    /// Whether the music is muted.
    bool GetMusicMuted() const { return _mutedMusic; }
    /// Stores the music mute and saves.
    void SetMusicMuted(bool muted);
    /// Whether the sounds are muted.
    bool GetSoundMuted() const { return _mutedSound; }
    /// Stores the sound mute and saves.
    void SetSoundMuted(bool muted);
    /// Sound volume, the linear slider value as given.
    float GetSoundVolume() const { return _soundVolume; }
    /// Stores the sound volume and saves.
    void SetSoundVolume(float volume);
    /// Music volume, the linear slider value as given.
    float GetMusicVolume() const { return _musicVolume; }
    /// Stores the music volume and saves.
    void SetMusicVolume(float volume);

private:
    bool _mutedMusic = false;
    bool _mutedSound = false;
    float _soundVolume = 0.5f;
    float _musicVolume = 0.5f;
};

}  // namespace game
