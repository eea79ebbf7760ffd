#pragma once
// The game's modes. Their names are sent to analytics and written in logs.
#include <string>

namespace game {

enum class GameModeType {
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

/// The enumerator's name ("ClassicObby"); a value outside the list gives its number.
std::string ToString(GameModeType mode);

}  // namespace game
