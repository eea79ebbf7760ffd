#include "framework/audio/AudioManager.h"

#include "engine/core/Debug.h"

namespace game {

void AudioManager::PlayMusic(const engine::AudioClip* music, float /*volume*/) {
    if (!music) {
        engine::Debug::Log("Music empty or null");
        return;
    }
}

}  // namespace game
