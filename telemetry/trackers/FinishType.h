#pragma once
// How a level run ended, sent to analytics by name ("win"). `change_level` is declared for the event's full range
// of values; no run ends with it.
#include <cstdint>
#include <string>

#include "engine/data/EnumNames.h"

namespace game {

enum class FinishType : int32_t {
    win = 0,
    game_closed = 1,
    restart = 2,
    change_level = 3,
};
FW_ENUM_NAMES(FinishType, win, game_closed, restart, change_level)

/// The enumerator's name ("game_closed").
inline std::string ToString(FinishType type) {
    return engine::EnumName(type);
}

}  // namespace game
