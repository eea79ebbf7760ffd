/*
 * Rounds once to whole milliseconds and splits them by integer division, so a rounded-up second
 * carries into the minutes.
 */
#include "modes/race/RunTimeText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string RunTimeText(double seconds) {
    const long long ms = std::llround(seconds * 1000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%02lld", ms / 60000, ms / 1000 % 60, ms % 1000 / 10);
    return text;
}

}  // namespace game
