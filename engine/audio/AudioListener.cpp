/*
 * Passes the static volume and pause calls on to the AudioSystem, which holds that state, and adds
 * or removes the listener there as it is enabled and disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::GetVolume() {
    return AudioSystem::Get().GetListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetListenerVolume(volume);
}
bool AudioListener::GetPause() {
    return AudioSystem::Get().IsListenerPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().SetListenerPaused(paused);
}

void AudioListener::OnEnable() {
    AudioSystem::Get().AddListener(*this);
}

// Uses Find with a null check, so disabling without a system skips the removal.
void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

}  // namespace engine
