#pragma once
// The one manager through which the game plays sound: background music with a cross-fade, 2D sounds on three
// channels, UI sounds and positional sounds from a small fixed pool. It owns the player's audio settings and
// applies them to the game mixer in decibels: volume v gives 20 × log10(clamp(v, 0.0001, 1)), a mute -80 dB.
//
// A Singleton kept across scene loads, placed in the boot scene (or made by Instance() on first use). Its clip
// catalogue and settings asset are set on the component, else loaded from content ("Audio/Clips",
// "Audio/AudioManagerSettings"), so music plays in headless runs as well. Sources are child objects: the 3D pool
// "3D_Sound_0".. made at creation, "SoundFirst", "SoundSecond", "SoundThird", "UISound" and "Music" on first use.
// Failures (no clip, an unknown name) are logged as information and ignored; the 3D calls then return null.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "framework/audio/AudioManagerSettings.h"
#include "framework/audio/Clips.h"
#include "framework/audio/SoundChanel.h"
#include "framework/startup/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
    ENGINE_COMPONENT(AudioManager)
public:
    ///@name Names of the mixer parameters (dB)
    static constexpr const char* kMusicVolumeParameter = "MusicVolume";
    static constexpr const char* kSoundVolumeParameter = "SoundVolume";
    static constexpr const char* kMusicMuteParameter = "VolumeMusic";
    static constexpr const char* kSoundMuteParameter = "VolumeSounds";

    /// The clip catalogue.
    const game::Clips& GetClips() const { return *_clips; }

    ///@name Sounds
    /// Plays `sound` once on `chanel`'s source, over what it plays; a pitch other than exactly 1 always plays on
    /// Second.
    void PlaySound(engine::AudioClip* sound, float pitch = 1.0f, SoundChanel chanel = SoundChanel::First);
    /// Plays the catalogue's clip `soundName` once on `chanel`, whatever the pitch.
    void PlaySound(std::string_view soundName, float pitch = 1.0f, SoundChanel chanel = SoundChanel::First);
    /// Plays `sound` once on the UI source.
    void PlayUISound(engine::AudioClip* sound, float pitch = 1.0f);
    /// Plays the catalogue's clip `soundName` once on the UI source.
    void PlayUISound(std::string_view soundName, float pitch = 1.0f);
    /// Plays `sound` at a world position on a pool source (the first idle one, else the first of the pool, which
    /// is stopped) and returns that source, or null.
    engine::AudioSource* Play3DSound(engine::AudioClip* sound, const engine::Vector3& position, float pitch = 1.0f);
    /// Plays the catalogue's clip `soundName` at a world position; null when there is no such clip.
    engine::AudioSource* Play3DSound(std::string_view soundName, const engine::Vector3& position, float pitch = 1.0f);

    ///@name Music
    /// Cross-fades to `music`, which ends at `volume` (0 or less: the settings' music source volume). A paused
    /// music resumes; the music already current is not restarted.
    void PlayMusic(engine::AudioClip* music, float volume);
    /// Cross-fades to the catalogue's clip `musicName` at the settings' music source volume.
    void PlayMusic(std::string_view musicName);
    /// Pauses the music; the next PlayMusic resumes it.
    void PauseMusic();
    /// Sets the settings' music source volume (clamped to 0..1, not saved) for later music starts.
    void SetMusicAudioSourceVolume(float volume);
    /// Puts the music source volume back to the one the settings had at creation.
    void SetMusicAudioSourceVolumeToDefault();

    ///@name Saved volumes and mutes (each set saves all four and writes the mixer)
    void SetMusicVolume(float volume);  ///< Music slider value; writes "MusicVolume".
    float GetMusicVolume() const;       ///< Saved music volume.
    void SetSoundVolume(float volume);  ///< Sound slider value; writes "SoundVolume".
    float GetSoundVolume() const;       ///< Saved sound volume.
    void SetMusicMuted(bool mute);      ///< Music mute; writes "VolumeMusic" -80 or 0.
    bool GetMusicMuted() const;         ///< Saved music mute.
    void SetSoundMuted(bool mute);      ///< Sound mute; writes "VolumeSounds" -80 or 0.
    bool GetSoundMuted() const;         ///< Saved sound mute.
    /// Fades "SoundVolume" from where it is to silence over the settings' fade time (real time).
    void FadeOutSoundVolume();
    /// Ends a fade-out and sets "SoundVolume" from the saved sound volume.
    void RestoreSoundVolume();

protected:
    /// Loads the saved settings and the name table and builds the 3D pool.
    void OnSingletonAwake() override;
    /// Writes the saved volumes and mutes to the mixer (and saves them).
    void Start() override;
    /// Frees the stand-in assets made when content had none.
    void OnDestroy() override;

private:
    engine::AudioSource* CreateSource(const std::string& name, engine::AudioMixerGroup* output);
    engine::AudioSource& SoundSource(SoundChanel chanel);
    engine::AudioSource& UISoundSource();
    engine::AudioSource* Pick3DSource();
    engine::AudioClip* FindClip(std::string_view name) const;
    void SetMixerFloat(const char* parameter, float decibels);
    void EnsureMusicSource();
    engine::Routine ChangeMusic(engine::Ref<engine::AudioClip> clip, float fadeTime, bool isPlaying, float volume);
    engine::Routine FadeOutSound(float duration);

    engine::Ref<game::Clips> _clips;
    engine::Ref<AudioManagerSettings> _settings;
    int _initial3DSourceCount = 5;
    float _minDistance = 1.0f;
    float _maxDistance = 50.0f;
    std::vector<engine::Ref<engine::AudioSource>> _pool3D;
    std::optional<std::string> _currentMusicName;  // empty until a music was started
    game::Clips::NameTable _preloadedClips;
    engine::Ref<engine::AudioSource> _soundSources[3];
    engine::Ref<engine::AudioSource> _uiSoundSource;
    engine::Ref<engine::AudioSource> _musicSource;
    engine::Ref<engine::AudioMixerGroup> _masterMixerGroup;
    float _defaultMusicAudioSourceVolume = 0.5f;
    engine::RoutineHandle _soundFade;
    std::vector<engine::Ref<engine::Object>> _ownAssets;  // stand-ins made when content has none
};

}  // namespace game
