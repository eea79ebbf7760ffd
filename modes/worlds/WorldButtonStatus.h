#pragma once
// What a world is to the player right now. The names double as the localisation keys of the row buttons' texts.
#include <cstdint>
#include <string_view>

namespace game {

enum class WorldButtonStatus : int32_t { Current = 0, Teleport = 1, Locked = 2 };

/// "Current", "Teleport" or "Locked".
std::string_view ToString(WorldButtonStatus status);

}  // namespace game
