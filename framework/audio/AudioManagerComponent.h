#pragma once
// Lets scene controls reach the audio manager without code: buttons, toggles and sliders call these.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AudioManagerComponent : public engine::Component {
    ENGINE_COMPONENT(AudioManagerComponent)
public:
    /// Plays the catalogue's sound `name` on the First channel at pitch 1.
    void PlaySound(const std::string& name);
    /// Plays the catalogue's sound `name` on the UI source.
    void PlayUISound(const std::string& name);
    /// Cross-fades to the catalogue's music `name`.
    void PlayMusic(const std::string& name);
    /// Mutes or unmutes the music.
    void ToggleMusicMuted(bool mute);
    /// Mutes or unmutes the sounds.
    void ToggleSoundMuted(bool mute);
    /// Sets the saved sound volume.
    void SetSoundVolume(float volume);
    /// Sets the saved music volume.
    void SetMusicVolume(float volume);
};

}  // namespace game
