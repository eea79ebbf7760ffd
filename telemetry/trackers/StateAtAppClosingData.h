#pragma once
// A level run cut off by closing the app, saved at the pause so the next level start can report how it ended.
#include <cstdint>

#include "engine/data/JsonRecord.h"

namespace game {

struct StateAtAppClosingData {
    int32_t level = 0;
    /// Whole seconds on the run's stopwatch.
    int32_t time = 0;
    /// Percent of the level's checkpoints passed, 0 to 100.
    int32_t progress = 0;
    int32_t deathCount = 0;
    int32_t keysCollected = 0;

    bool operator==(const StateAtAppClosingData&) const = default;
};
FW_JSON_RECORD(StateAtAppClosingData, level, time, progress, deathCount, keysCollected)

}  // namespace game
