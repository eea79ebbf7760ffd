#pragma once
// The level templates of each mode, in world order: element i is level i + 1. Versions live at
// "Levels/LevelDatabase N"; the remote configuration picks one.
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SerializableDictionary.h"
#include "modes/levels/LevelEntry.h"
#include "modes/switching/GameModeType.h"

namespace game {

class LevelDatabase : public engine::ScriptableObject {
    ENGINE_ASSET(LevelDatabase)

public:
    /// The resource path of level `worldIndex` (from 1) of `mode`, or empty after logging why.
    std::string GetLevelPath(GameModeType mode, int worldIndex) const;
    /// The number of levels of `mode`; 0 when it has none.
    int GetLevelCount(GameModeType mode) const;

    engine::SerializableDictionary<GameModeType, std::vector<LevelEntry>> _levelsByModePaths;
};

}  // namespace game
