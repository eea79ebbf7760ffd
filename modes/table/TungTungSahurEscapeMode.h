#pragma once
// Tung Tung Sahur Escape: a chase with a faster bike, lower jumps and the horror music.
#include "modes/types/TunedBikeMode.h"

namespace game {

class TungTungSahurEscapeMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Tung Tung Sahur Escape";
    static constexpr float MAX_SPEED_IN_MODE = 15.0f;
    static constexpr float JUMP_HEIGHT_IN_MODE = 3.0f;

    explicit TungTungSahurEscapeMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(
              playerBikeStats, SCENE_NAME,
              {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE}, {&PlayerBikeStats::jumpHeight, JUMP_HEIGHT_IN_MODE}}) {}

    void OnEnterMode() override;
    void OnExitMode() override;
};

}  // namespace game
