/*
 * Lets the base class restore the bike, then starts the background music.
 */
#include "modes/table/OneHundredChairsMode.h"

#include "framework/audio/AudioManager.h"

namespace game {

void OneHundredChairsMode::OnExitMode() {
    TunedBikeMode::OnExitMode();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
}

}  // namespace game
