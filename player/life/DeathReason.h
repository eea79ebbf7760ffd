#pragma once
// What killed the rider last.
#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class DeathReason : int32_t {
    None = 0,        ///< killed outright (party modes, obstacles, monsters)
    Fell = 1,        ///< fell below the level's height limit
    DangerZone = 2,  ///< touched a danger zone
};

FW_ENUM_NAMES(DeathReason, None, Fell, DangerZone)

}  // namespace game
