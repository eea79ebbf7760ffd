#pragma once
// Playroom: the bike as it is, no overrides.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class PlayroomMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Playroom";

    PlayroomMode() = default;

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override {}
    void OnExitMode() override {}
    void CleanupAfterExitMode() override {}
};

}  // namespace game
