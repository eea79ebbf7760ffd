/*
 * Formats coin totals and multipliers for display, keeping no state between calls.
 */
#include "modes/winscreen/WinScreenTexts.h"

#include <charconv>

namespace game {

std::string CoinsText(int coins) {
    return std::to_string(coins) + "<sprite name=coin>";
}

std::string MultiplierText(float multiplier) {
    // The shortest form of a float fits within 32 characters; no terminator is written.
    char digits[32];
    const char* end = std::to_chars(digits, digits + sizeof digits, multiplier).ptr;
    return "x" + std::string(digits, size_t(end - digits));
}

}  // namespace game
