/*
 * Resolves a mode and a level number to a resource path, checking in turn that the mode has
 * levels, that the number is in range and that the path is not blank. The first failed check logs
 * its own error and gives an empty string, so a caller has just one result to test.
 */
#include "modes/levels/LevelDatabase.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"

namespace game {

FW_REGISTER_ASSET(LevelDatabase, FW_FIELD(_levelsByModePaths))

namespace {
// An empty text is blank too, as all_of holds for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string LevelDatabase::GetLevelPath(GameModeType mode, int worldIndex) const {
    const std::vector<LevelEntry>* levels = _levelsByModePaths.Find(mode);
    if (!levels || levels->empty()) {
        engine::Debug::LogError("LevelDatabase: No levels found for mode " + ToString(mode) + ".");
        return {};
    }
    const int count = static_cast<int>(levels->size());
    if (worldIndex < 1 || worldIndex > count) {
        engine::Debug::LogError("LevelDatabase: Invalid worldIndex " + std::to_string(worldIndex) + " for mode " +
                                ToString(mode) + ". Valid range: 1 to " + std::to_string(count));
        return {};
    }
    // Levels count from 1 and elements from 0: level 3 is element 2.
    const std::string& path = (*levels)[worldIndex - 1].ResourcesPath();
    if (IsBlank(path)) {
        engine::Debug::LogError("LevelDatabase: Empty Resources path for mode " + ToString(mode) + ", worldIndex " +
                                std::to_string(worldIndex) + ".");
        return {};
    }
    return path;
}

int LevelDatabase::GetLevelCount(GameModeType mode) const {
    const std::vector<LevelEntry>* levels = _levelsByModePaths.Find(mode);
    return levels ? static_cast<int>(levels->size()) : 0;
}

}  // namespace game
