/*
 * Plays sounds, positioned sounds and looping music through audio sources it creates as its own
 * children, and turns the saved volume and mute settings into mixer levels. OnSingletonAwake has
 * to run first, as it provides the settings and the clip table that other methods read; Start then
 * sends the saved levels to the mixer. Volume and mute are separate mixer parameters, and the
 * music source's own volume is a further level, moved by the music fades. PlayMusic hands those
 * fades to ChangeMusic, which runs on over later frames.
 */
#include "framework/audio/AudioManager.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

FW_REGISTER_COMPONENT(AudioManager, FW_FIELD(_clips), FW_FIELD(_settings), FW_FIELD(_initial3DSourceCount),
                      FW_FIELD(_minDistance), FW_FIELD(_maxDistance), FW_METHOD(SetMusicAudioSourceVolume),
                      FW_METHOD(SetMusicAudioSourceVolumeToDefault), FW_METHOD(FadeOutSoundVolume),
                      FW_METHOD(RestoreSoundVolume))

namespace {

constexpr const char* kClipsPath = "Audio/Clips";
constexpr const char* kSettingsPath = "Audio/AudioManagerSettings";
constexpr float kMutedDecibels = -80.0f;
constexpr float kMusicSourceStartVolume = 0.08f;

// A slider at 0 gives -80 dB, at 1 (or above) 0 dB.
float ToDecibels(float volume) {
    // The floor of 0.0001 keeps log10 away from zero and negative input: 20 * log10(0.0001) = -80.
    // A half gives 20 * log10(0.5), about -6 dB.
    return 20.0f * std::log10(volume < 0.0001f ? 0.0001f : std::min(volume, 1.0f));
}

// The asset set on the component, else the one in content, else an empty one the manager owns.
template <class T>
void Provide(engine::Ref<T>& asset, const char* path, std::vector<engine::Ref<engine::Object>>& owned) {
    if (asset) return;
    asset = engine::Resources::Load<T>(path);
    if (asset) return;
    engine::Debug::LogWarning(std::string("AudioManager: no ") + std::string(engine::TypeName<T>()) + " at '" + path +
                              "', using an empty one");
    T* made = engine::ScriptableObject::CreateInstance<T>();
    // Only assets made here are listed, so OnDestroy destroys these and leaves alone those from
    // the component or from content.
    owned.emplace_back(made);
    asset = made;
}

}  // namespace

void AudioManager::OnSingletonAwake() {
    Provide(_clips, kClipsPath, _ownAssets);
    Provide(_settings, kSettingsPath, _ownAssets);
    _settings->LoadSettings();
    // Read after LoadSettings and kept apart, because SetMusicAudioSourceVolume writes into the
    // settings and the default must survive it.
    _defaultMusicAudioSourceVolume = _settings->musicAudioSourceVolume;
    _masterMixerGroup = _settings->masterMixerGroup;
    _preloadedClips = _clips->AllClips();
    // The pool does not grow later. With a count of 0 Play3DSound finds no source and returns
    // null.
    for (int i = 0; i < _initial3DSourceCount; ++i) {
        engine::AudioSource* source =
            CreateSource(engine::Format("3D_Sound_{0}", i), _settings->SoundAudioMixerGroup.Get());
        source->SetSpatialBlend(1.0f);
        source->SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
        source->SetMinDistance(_minDistance);
        source->SetMaxDistance(_maxDistance);
        _pool3D.emplace_back(source);
    }
}

void AudioManager::Start() {
    SetMusicVolume(_settings->GetMusicVolume());
    SetSoundVolume(_settings->GetSoundVolume());
    // A player who muted stays muted after a restart.
    SetMusicMuted(_settings->GetMusicMuted());
    SetSoundMuted(_settings->GetSoundMuted());
}

void AudioManager::OnDestroy() {
    for (const auto& asset : _ownAssets)
        engine::Object::Destroy(asset.Get());
    _ownAssets.clear();
}

engine::AudioSource* AudioManager::CreateSource(const std::string& name, engine::AudioMixerGroup* output) {
    engine::GameObject* object = engine::GameObject::Create(name, *GetGameObject()->GetScene());
    object->GetTransform()->SetParent(GetTransform(), false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(output);
    return source;
}

engine::AudioSource& AudioManager::SoundSource(SoundChanel chanel) {
    // The enum value is the index, so `_soundSources` needs a slot for each channel. A source is
    // made on first use, and again if the old one is gone.
    engine::Ref<engine::AudioSource>& slot = _soundSources[static_cast<int>(chanel)];
    if (!slot) {
        engine::AudioSource* source =
            CreateSource("Sound" + engine::EnumName(chanel), _settings->SoundAudioMixerGroup.Get());
        source->SetPriority(0);
        slot = source;
    }
    return *slot;
}

engine::AudioSource& AudioManager::UISoundSource() {
    if (!_uiSoundSource) {
        engine::AudioSource* source = CreateSource("UISound", _settings->UISoundAudioMixerGroup.Get());
        source->SetPriority(0);
        _uiSoundSource = source;
    }
    return *_uiSoundSource;
}

// Prefers the first idle source in pool order. With three sources and the first two playing it
// returns the third; with all three playing it stops and returns the first, chosen by place and
// not by how long it has played. Null means the pool has no living source.
engine::AudioSource* AudioManager::Pick3DSource() {
    engine::AudioSource* first = nullptr;
    for (const auto& ref : _pool3D) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        if (!source->IsPlaying()) return source;
        if (!first) first = source;
    }
    // Every source is busy: the oldest place gives way.
    if (first) first->Stop();
    return first;
}

engine::AudioClip* AudioManager::FindClip(std::string_view name) const {
    auto it = _preloadedClips.find(name);
    return it == _preloadedClips.end() ? nullptr : it->second;
}

// Without a master group or mixer nothing happens, so the setters still store their settings.
void AudioManager::SetMixerFloat(const char* parameter, float decibels) {
    if (engine::AudioMixerGroup* master = _masterMixerGroup.Get())
        if (engine::AudioMixer* mixer = master->GetAudioMixer()) mixer->SetFloat(parameter, decibels);
}

void AudioManager::PlaySound(engine::AudioClip* sound, float pitch, SoundChanel chanel) {
    if (!sound) {
        engine::Debug::Log("Sound null or empty");
        return;
    }
    // Varied pitches never disturb the First source.
    if (pitch != 1.0f) chanel = SoundChanel::Second;
    engine::AudioSource& source = SoundSource(chanel);
    // Pitch belongs to the source and not to the shot, so it also reaches one-shots still sounding
    // on it.
    source.SetPitch(pitch);
    source.PlayOneShot(sound);
}

void AudioManager::PlaySound(std::string_view soundName, float pitch, SoundChanel chanel) {
    if (soundName.empty()) {
        engine::Debug::Log("Sound null or empty");
        return;
    }
    engine::AudioSource& source = SoundSource(chanel);
    engine::AudioClip* clip = FindClip(soundName);
    if (!clip) {
        engine::Debug::Log("This clip doesn't exist " + std::string(soundName));
        return;
    }
    source.SetPitch(pitch);
    source.PlayOneShot(clip);
}

void AudioManager::PlayUISound(engine::AudioClip* sound, float pitch) {
    if (!sound) {
        engine::Debug::Log("Sound null or empty");
        return;
    }
    engine::AudioSource& source = UISoundSource();
    source.SetPitch(pitch);
    source.PlayOneShot(sound);
}

void AudioManager::PlayUISound(std::string_view soundName, float pitch) {
    if (soundName.empty()) {
        engine::Debug::Log("Sound null or empty");
        return;
    }
    engine::AudioSource& source = UISoundSource();
    engine::AudioClip* clip = FindClip(soundName);
    if (!clip) {
        engine::Debug::Log("This clip doesn't exist " + std::string(soundName));
        return;
    }
    source.SetPitch(pitch);
    source.PlayOneShot(clip);
}

// The sound takes over a whole pool source, clip and all, so the returned pointer is on loan: a
// later call may stop the source and move it. Null means no clip or no source.
engine::AudioSource* AudioManager::Play3DSound(engine::AudioClip* sound, const engine::Vector3& position, float pitch) {
    if (!sound) {
        engine::Debug::Log("Sound null or empty");
        return nullptr;
    }
    engine::AudioSource* source = Pick3DSource();
    if (!source) return nullptr;
    source->GetTransform()->SetPosition(position);
    source->SetPitch(pitch);
    source->SetClip(sound);
    source->Play();
    return source;
}

engine::AudioSource* AudioManager::Play3DSound(std::string_view soundName, const engine::Vector3& position,
                                               float pitch) {
    if (soundName.empty()) {
        engine::Debug::Log("Sound null or empty");
        return nullptr;
    }
    engine::AudioClip* clip = FindClip(soundName);
    if (!clip) {
        engine::Debug::Log("This clip doesn't exist: " + std::string(soundName));
        return nullptr;
    }
    return Play3DSound(clip, position, pitch);
}

void AudioManager::PlayMusic(engine::AudioClip* music, float volume) {
    // Done before the checks below, so that asking for the current music again, or for none,
    // resumes music that PauseMusic stopped.
    if (engine::AudioSource* source = _musicSource.Get(); source && !source->IsPlaying()) source->Play();
    if (!music) {
        engine::Debug::Log("Music empty or null");
        return;
    }
    if (_currentMusicName == music->GetName()) {
        engine::Debug::Log("Music already playing: " + music->GetName());
        return;
    }
    EnsureMusicSource();
    // Here has_value must be read before the name is stored below, or the first music would wait
    // through a fade-out with nothing playing. A volume of 0 or less leaves the level to the
    // settings.
    StartRoutine(ChangeMusic(music, _settings->MusicFadeTime, _currentMusicName.has_value(), volume));
    // Stored at once and not when the clip changes, so that a repeated call during the fade is
    // refused.
    _currentMusicName = music->GetName();
}

void AudioManager::PlayMusic(std::string_view musicName) {
    if (engine::AudioSource* source = _musicSource.Get(); source && !source->IsPlaying()) source->Play();
    if (musicName.empty()) {
        engine::Debug::Log("Music empty or null");
        return;
    }
    if (_currentMusicName == musicName) {
        engine::Debug::Log("Music already playing: " + std::string(musicName));
        return;
    }
    EnsureMusicSource();
    engine::AudioClip* clip = FindClip(musicName);
    if (!clip) {
        engine::Debug::Log("This clip doesn't exist");
        return;
    }
    StartRoutine(ChangeMusic(clip, _settings->MusicFadeTime, _currentMusicName.has_value(), 0));
    _currentMusicName = std::string(musicName);
}

void AudioManager::EnsureMusicSource() {
    if (_musicSource) return;
    engine::AudioSource* source = CreateSource("Music", _settings->MusicAudioMixerGroup.Get());
    source->SetLoop(true);
    source->SetPriority(128);
    source->SetVolume(kMusicSourceStartVolume);
    _musicSource = source;
}

// Takes its arguments by value, as it runs on after PlayMusic has returned. If music was playing
// it fades that out first; then it swaps the clip and fades the new one in. Both fades last
// `fadeTime` on unscaled time, so a paused game does not hold them up.
engine::Routine AudioManager::ChangeMusic(engine::Ref<engine::AudioClip> clip, float fadeTime, bool isPlaying,
                                          float volume) {
    // Overlapping changes are not cancelled: each writes the volume until it ends, the last clip change wins.
    const float target = volume > 0 ? volume : _settings->musicAudioSourceVolume;
    const float start = _musicSource ? _musicSource->GetVolume() : 0.0f;
    if (isPlaying) {
        // Falls from the level the source had at the start. With a start of 0.4 and a fade of 1 s,
        // after 0.25 s the timer is 0.75 and the volume 0.3.
        float timer = fadeTime;
        while (timer > 0) {
            timer -= engine::Time::unscaledDeltaTime();
            if (engine::AudioSource* source = _musicSource.Get())
                source->SetVolume(engine::Mathf::Clamp01(timer / fadeTime) * start);
            co_await engine::NextFrame{};
        }
    }
    if (engine::AudioSource* source = _musicSource.Get()) {
        source->SetClip(clip.Get());
        source->Play();
    }
    // The clamp catches the last frame's overshoot: a timer of 1.01 s over 1 s still ends exactly
    // at `target`.
    float timer = 0;
    while (timer < fadeTime) {
        timer += engine::Time::unscaledDeltaTime();
        if (engine::AudioSource* source = _musicSource.Get())
            source->SetVolume(engine::Mathf::Clamp01(timer / fadeTime) * target);
        co_await engine::NextFrame{};
    }
}

void AudioManager::PauseMusic() {
    if (engine::AudioSource* source = _musicSource.Get()) source->Pause();
}

void AudioManager::SetMusicAudioSourceVolume(float volume) {
    // Changes the setting only; the playing music keeps its level, and the next ChangeMusic
    // started without a volume of its own reads it.
    _settings->musicAudioSourceVolume = engine::Mathf::Clamp01(volume);
}

void AudioManager::SetMusicAudioSourceVolumeToDefault() {
    _settings->musicAudioSourceVolume = _defaultMusicAudioSourceVolume;
}

void AudioManager::SetMusicVolume(float volume) {
    _settings->SetMusicVolume(volume);
    SetMixerFloat(kMusicVolumeParameter, ToDecibels(volume));
}

float AudioManager::GetMusicVolume() const {
    return _settings->GetMusicVolume();
}

void AudioManager::SetSoundVolume(float volume) {
    _settings->SetSoundVolume(volume);
    SetMixerFloat(kSoundVolumeParameter, ToDecibels(volume));
}

float AudioManager::GetSoundVolume() const {
    return _settings->GetSoundVolume();
}

void AudioManager::SetMusicMuted(bool mute) {
    _settings->SetMusicMuted(mute);
    // The mute has its own parameter, where 0 dB changes nothing, so unmuting brings the volume
    // back without a stored copy.
    SetMixerFloat(kMusicMuteParameter, mute ? kMutedDecibels : 0.0f);
}

bool AudioManager::GetMusicMuted() const {
    return _settings->GetMusicMuted();
}

void AudioManager::SetSoundMuted(bool mute) {
    _settings->SetSoundMuted(mute);
    SetMixerFloat(kSoundMuteParameter, mute ? kMutedDecibels : 0.0f);
}

bool AudioManager::GetSoundMuted() const {
    return _settings->GetSoundMuted();
}

void AudioManager::FadeOutSoundVolume() {
    // The earlier fade is stopped so that two do not write one parameter. The saved volume is not
    // touched, and RestoreSoundVolume returns to it.
    StopRoutine(_soundFade);
    _soundFade = StartRoutine(FadeOutSound(_settings->MusicFadeTime));
}

void AudioManager::RestoreSoundVolume() {
    // Stopped first, or the fade would overwrite the restored level in its next frame.
    StopRoutine(_soundFade);
    SetMixerFloat(kSoundVolumeParameter, ToDecibels(_settings->GetSoundVolume()));
}

engine::Routine AudioManager::FadeOutSound(float duration) {
    // From what the mixer plays now (the saved volume unless a fade already moved it) down to silence.
    float from = _settings->GetSoundVolume();
    engine::AudioMixerGroup* master = _masterMixerGroup.Get();
    engine::AudioMixer* mixer = master ? master->GetAudioMixer() : nullptr;
    if (float decibels = 0; mixer && mixer->GetFloat(kSoundVolumeParameter, decibels))
        from = engine::AudioMixerGroup::DecibelsToLinear(decibels);
    // A zero duration would skip the loop and leave the sound on, so silence is set directly.
    if (duration <= 0) {
        SetMixerFloat(kSoundVolumeParameter, kMutedDecibels);
        co_return;
    }
    float timer = 0;
    // Fades the linear volume and converts each step: from 0.8 over 2 s, after 1 s it is 0.4,
    // about -8 dB. At the end it is 0, which ToDecibels turns into -80 dB.
    while (timer < duration) {
        timer += engine::Time::unscaledDeltaTime();
        SetMixerFloat(kSoundVolumeParameter, ToDecibels(from * (1.0f - engine::Mathf::Clamp01(timer / duration))));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
