#pragma once
// Avalanche: higher jumps to clear the rolling boulders.
#include "modes/types/TunedBikeMode.h"

namespace game {

class AvalancheMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Avalanche";
    static constexpr float JUMP_HEIGHT_IN_MODE = 5.0f;

    explicit AvalancheMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME, {{&PlayerBikeStats::jumpHeight, JUMP_HEIGHT_IN_MODE}}) {}
};

}  // namespace game
