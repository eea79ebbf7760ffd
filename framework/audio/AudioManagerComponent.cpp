/*
 * Forwards calls from scene controls to the one AudioManager. The manager is looked up again on
 * each call and no pointer to it is kept, so the component has no state, and a call does nothing
 * when Instance() returns null. The two Toggle methods pass their argument on as the new mute
 * state; they do not flip the current one.
 */
#include "framework/audio/AudioManagerComponent.h"

#include "framework/audio/AudioManager.h"

namespace game {

// Scene controls are wired by these names, so renaming a method means changing its entry here and
// the scenes as well.
FW_REGISTER_COMPONENT(AudioManagerComponent, FW_METHOD(PlaySound), FW_METHOD(PlayUISound), FW_METHOD(PlayMusic),
                      FW_METHOD(ToggleMusicMuted), FW_METHOD(ToggleSoundMuted), FW_METHOD(SetSoundVolume),
                      FW_METHOD(SetMusicVolume))

void AudioManagerComponent::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name, 1.0f, SoundChanel::First);
}

void AudioManagerComponent::PlayUISound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISound(name, 1.0f);
}

void AudioManagerComponent::PlayMusic(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(name);
}

void AudioManagerComponent::ToggleMusicMuted(bool mute) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicMuted(mute);
}

void AudioManagerComponent::ToggleSoundMuted(bool mute) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundMuted(mute);
}

void AudioManagerComponent::SetSoundVolume(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolume(volume);
}

void AudioManagerComponent::SetMusicVolume(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(volume);
}

}  // namespace game
