#pragma once
// The game's modes. `None` stands for the menu and for the time before the first mode is entered. Their names
// are sent to analytics ("ClassicObby") and written in logs; content may write a mode by name or by number.
#include <cstdint>
#include <string>

#include "engine/data/EnumNames.h"

namespace game {

enum class GameModeType : int32_t {
    None = 0,
    ClassicObby = 1,
    RedLight = 2,
    Capybara = 3,
    Avalanche = 4,
    TungTungSahurEscape = 5,
    OneHundredChairs = 6,
    GuessBrainrot = 7,
    JumpRope = 8,
    SlapTower = 9,
    EscapeForBrainrots = 10,
    Playroom = 11,
    Gothic = 12,
    TunnelRiders = 13,
};
FW_ENUM_NAMES(GameModeType, None, ClassicObby, RedLight, Capybara, Avalanche, TungTungSahurEscape, OneHundredChairs,
              GuessBrainrot, JumpRope, SlapTower, EscapeForBrainrots, Playroom, Gothic, TunnelRiders)

/// The enumerator's name ("ClassicObby"); a value outside the list gives its number.
std::string ToString(GameModeType mode);

}  // namespace game
