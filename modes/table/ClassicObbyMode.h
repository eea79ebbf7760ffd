#pragma once
// The classic obby worlds: the bike as it is, no overrides.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class ClassicObbyMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Classic Obby World";

    ClassicObbyMode() = default;

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    void OnEnterMode() override {}
    void OnExitMode() override {}
    void CleanupAfterExitMode() override {}
};

}  // namespace game
