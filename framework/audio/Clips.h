#pragma once
// The shared clip catalogue of the audio manager: one clip per game sound. Clips are loaded by the catalogue;
// a clip not loaded (yet) is null.
namespace engine {
class AudioClip;
}

namespace game {

struct Clips {
    /// The music of the menu and the obby worlds.
    engine::AudioClip* backgroundMusic = nullptr;
};

}  // namespace game
