#include "modes/switching/GameModeType.h"

#include <array>
#include <string_view>

namespace game {

std::string ToString(GameModeType mode) {
    static constexpr std::array<std::string_view, 14> kNames{
        "None",      "ClassicObby",         "RedLight",           "Capybara",
        "Avalanche", "TungTungSahurEscape", "OneHundredChairs",   "GuessBrainrot",
        "JumpRope",  "SlapTower",           "EscapeForBrainrots", "Playroom",
        "Gothic",    "TunnelRiders"};
    const int value = static_cast<int>(mode);
    if (value >= 0 && value < int(kNames.size())) return std::string(kNames[size_t(value)]);
    return std::to_string(value);  // an unnamed value reads as its number
}

}  // namespace game
