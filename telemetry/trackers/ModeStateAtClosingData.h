#pragma once
// A mode visit cut off by closing the app, saved at the pause so the next start can report it.
#include <cstdint>
#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

struct ModeStateAtClosingData {
    /// The mode's name ("ClassicObby").
    std::string modeType;
    /// Whole seconds spent in the mode, the time in the background left out.
    int32_t timeSpent = 0;

    bool operator==(const ModeStateAtClosingData&) const = default;
};
FW_JSON_RECORD(ModeStateAtClosingData, modeType, timeSpent)

}  // namespace game
