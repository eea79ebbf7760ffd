#pragma once
// The two kinds of skin; the name is the prefix of every skin id ("Bike7", "Player19").
#include "engine/data/EnumNames.h"

namespace game {

enum class SkinType { Bike = 0, Player = 1 };
FW_ENUM_NAMES(SkinType, Bike, Player)

}  // namespace game
