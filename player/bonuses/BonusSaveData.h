#pragma once
// One saved bonus: when it was received (invariant date text, "01/01/0001 00:00:00" when not owned) and the
// total seconds owned from then. The member names are the save format.
#include <cstdint>
#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

struct BonusSaveData {
    std::string reciveTime;
    int32_t activeTimeInSeconds = 0;
};
FW_JSON_RECORD(BonusSaveData, reciveTime, activeTimeInSeconds)

}  // namespace game
