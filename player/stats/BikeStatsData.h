#pragma once
// The remote "bike_stats" value: replacements for the built-in bike stats. A field that is 0 or absent keeps the
// built-in value, so the server only lists what it changes.
#include "engine/data/JsonRecord.h"

namespace game {

struct BikeStatsData {
    /// Base value of the max speed (m/s).
    float maxSpeed = 0;
    /// Base value of the acceleration (m/s²).
    float accel = 0;
    /// Acceleration factor at full reversal (dot -1).
    float accelFactorDot = 0;
    /// Force-limit factor at full reversal (dot -1).
    float maxAccelFactorDot = 0;
};
FW_JSON_RECORD(BikeStatsData, maxSpeed, accel, accelFactorDot, maxAccelFactorDot)

}  // namespace game
