/*
 * Pauses the music on entry and starts the background clip on exit; without an AudioManager
 * instance neither does anything.
 */
#include "modes/table/GuessBrainrotMode.h"

#include "framework/audio/AudioManager.h"

namespace game {

void GuessBrainrotMode::OnEnterMode() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMusic();
}

void GuessBrainrotMode::OnExitMode() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
}

}  // namespace game
