#pragma once
// The saved countdown of one paid product.
#include <cstdint>

#include "engine/data/JsonRecord.h"

namespace game {

struct GameModeTimeBasedUnlockData {
    /// The countdown has completed; kept for good.
    bool unlocked = false;
    /// Unix seconds of the server time when the countdown started; 0 means not started.
    int64_t countdownStartTime = 0;
};
FW_JSON_RECORD(GameModeTimeBasedUnlockData, unlocked, countdownStartTime)

}  // namespace game
