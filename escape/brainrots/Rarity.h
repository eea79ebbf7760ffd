#pragma once
// How rare a brainrot kind is; the names are also texts (analytics, translation keys).
#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class Rarity : int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythical = 5,
    Secret = 6,
};
FW_ENUM_NAMES(Rarity, Common, Uncommon, Rare, Epic, Legendary, Mythical, Secret)

}  // namespace game
