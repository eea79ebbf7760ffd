#pragma once
// The one scene manager through which the game plays music and sounds; a Singleton kept across scene loads and
// placed in the boot scene. For now it only knows its clip catalogue: no source plays yet.
#include "framework/audio/Clips.h"
#include "framework/startup/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
public:
    /// The clip catalogue.
    const game::Clips& GetClips() const { return _clips; }
    /// Starts a cross-fade to `music`; a volume of 0 or less means the music volume of the audio settings. A null
    /// clip logs "Music empty or null" and plays nothing.
    void PlayMusic(const engine::AudioClip* music, float volume);

private:
    game::Clips _clips;
};

}  // namespace game
