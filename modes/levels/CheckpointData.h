#pragma once
// How many checkpoints each level has; a level it does not list counts DEFAULT_CHECKPOINT_COUNT. The counts must
// match the level templates, or a finished world is never seen as finished.
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonRecord.h"

namespace game {

struct LevelCheckpointInfo {
    /// The level number.
    int worldIndex = 0;
    int checkpointCount = 0;
};
FW_JSON_RECORD(LevelCheckpointInfo, worldIndex, checkpointCount)

class CheckpointData : public engine::ScriptableObject {
    ENGINE_ASSET(CheckpointData)

public:
    /// The count of a level the data does not list.
    static constexpr int DEFAULT_CHECKPOINT_COUNT = 30;

    /// The count of the first entry for level `worldIndex`, or DEFAULT_CHECKPOINT_COUNT.
    int GetCheckpointCount(int worldIndex) const;
    /// Sets the count of a level, adding its entry when missing (for authoring the asset).
    void UpdateCheckpointCount(int sceneBuildIndex, int checkpointCount);

    std::vector<LevelCheckpointInfo> levels;
};

}  // namespace game
