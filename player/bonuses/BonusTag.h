#pragma once
// The three timed bonuses. Their numbers are the keys of the saved bonus data, and every list of bonuses follows
// this order.
#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class BonusTag : int32_t {
    Spring = 0,
    Ghost = 1,
    Rocket = 2,
};
FW_ENUM_NAMES(BonusTag, Spring, Ghost, Rocket)

}  // namespace game
