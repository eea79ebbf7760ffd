#pragma once
// The variant a brainrot instance carries on top of its kind; the names are also texts.
#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class Mutation : int32_t {
    None = 0,
    Golden = 1,
    Diamond = 2,
    Radioactive = 3,
    Negative = 4,
    Rainbow = 5,
};
FW_ENUM_NAMES(Mutation, None, Golden, Diamond, Radioactive, Negative, Rainbow)

}  // namespace game
