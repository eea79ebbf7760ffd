#pragma once
// The mode configurations, in catalogue order; the first entry of a mode counts.
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/unlocking/GameModeConfig.h"

namespace game {

class GameModeConfigsCatalog : public engine::ScriptableObject {
    ENGINE_ASSET(GameModeConfigsCatalog)

public:
    /// Where the catalogue is loaded from.
    static constexpr const char* RESOURCE_PATH = "Game Mode Configs/Game Mode Configs Catalog";

    /// An entry whose asset could not be read is null.
    std::vector<GameModeConfig*> configs;
};

}  // namespace game
