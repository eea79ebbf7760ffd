#pragma once
// Escape For Brainrots: a fast, very responsive bike, and the mode's own services (its brainrot kinds and the
// collection book), built fresh behind the loading screen on every entry and unregistered by the clean-up. On exit
// responsiveness and the speed denominator go back to 0, under which the bike uses its own settings.
#include "modes/types/TunedBikeMode.h"

namespace game {

class EscapeForBrainrotsMode : public TunedBikeMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Escape For Brainrots";
    static constexpr float MAX_SPEED_IN_MODE = 22.0f;
    static constexpr float ACCELERATION_IN_MODE = 15.0f;
    static constexpr float JUMP_HEIGHT_IN_MODE = 3.5f;
    static constexpr float RESPONSIVENESS_IN_MODE = 0.005f;
    static constexpr float SPEED_PERCENTAGE_DENOMINATOR_IN_MODE = 20.0f;

    explicit EscapeForBrainrotsMode(PlayerBikeStats& playerBikeStats)
        : TunedBikeMode(playerBikeStats, SCENE_NAME,
                        {{&PlayerBikeStats::maxSpeed, MAX_SPEED_IN_MODE},
                         {&PlayerBikeStats::acceleration, ACCELERATION_IN_MODE},
                         {&PlayerBikeStats::jumpHeight, JUMP_HEIGHT_IN_MODE}}) {}

    /// Replaces the registered BrainrotConfigService and BrainrotCollectionService with new, initialised ones.
    /// Needs the mode's label preloaded.
    void PrepareEnterMode() override;
    void OnEnterMode() override;
    void OnExitMode() override;
    /// Unregisters the mode's services.
    void CleanupAfterExitMode() override;
};

}  // namespace game
