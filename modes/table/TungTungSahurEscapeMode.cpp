/*
 * Adds music to the base class's stat changes: horror on entry, background on exit.
 */
#include "modes/table/TungTungSahurEscapeMode.h"

#include "framework/audio/AudioManager.h"

namespace game {

void TungTungSahurEscapeMode::OnEnterMode() {
    TunedBikeMode::OnEnterMode();
    // Without an AudioManager the stats still change.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().horrorMusic, 0);
}

void TungTungSahurEscapeMode::OnExitMode() {
    TunedBikeMode::OnExitMode();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
}

}  // namespace game
