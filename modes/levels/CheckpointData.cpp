/*
 * Finds and edits per-level checkpoint counts by scanning the list from the front; the first entry
 * for a level wins, for reading as well as writing.
 */
#include "modes/levels/CheckpointData.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(CheckpointData, FW_FIELD(levels))

int CheckpointData::GetCheckpointCount(int worldIndex) const {
    for (const LevelCheckpointInfo& info : levels)
        if (info.worldIndex == worldIndex) return info.checkpointCount;
    return DEFAULT_CHECKPOINT_COUNT;
}

void CheckpointData::UpdateCheckpointCount(int sceneBuildIndex, int checkpointCount) {
    for (LevelCheckpointInfo& info : levels)
        if (info.worldIndex == sceneBuildIndex) {
            info.checkpointCount = checkpointCount;
            return;
        }
    // Reached when no entry matched, so updating never adds a duplicate.
    levels.push_back({sceneBuildIndex, checkpointCount});
}

}  // namespace game
