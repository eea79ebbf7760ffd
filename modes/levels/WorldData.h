#pragma once
// The saved progress of one classic world. The member order is the save format.
#include "engine/data/JsonRecord.h"
#include "modes/levels/IntNullable.h"

namespace game {

struct WorldData {
    /// The last checkpoint reached; 0 for none.
    int currentCheckpoint = 0;
    /// The run time so far.
    int timeInMilliseconds = 0;
    int deathCount = 0;
    /// True when the run's result does not count for a best time.
    bool resultIsInvalid = false;
    /// Lives left, when lives are in use.
    IntNullable health;
};
FW_JSON_RECORD(WorldData, currentCheckpoint, timeInMilliseconds, deathCount, resultIsInvalid, health)

}  // namespace game
