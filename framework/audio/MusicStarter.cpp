/*
 * Hands the configured name to the audio manager at start; without a manager nothing is requested.
 */
#include "framework/audio/MusicStarter.h"

#include "framework/audio/AudioManager.h"

namespace game {

FW_REGISTER_COMPONENT(MusicStarter, FW_FIELD(musicName))

void MusicStarter::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(musicName);
}

}  // namespace game
