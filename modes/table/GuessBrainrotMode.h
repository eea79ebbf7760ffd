#pragma once
// Guess Brainrot: played without music.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class GuessBrainrotMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Guess Brainrot";

    GuessBrainrotMode() = default;

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override;
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}
};

}  // namespace game
