#pragma once
// The run's time as the HUD and the win screen write it: "mm:ss.hh", rounded to the whole millisecond (halves away
// from zero), minutes with at least two digits (100:00.00 after 100 minutes), hundredths cut, not rounded.
#include <string>

namespace game {

/// `seconds` as "{minutes:00}:{seconds:00}.{hundredths:00}".
std::string RunTimeText(double seconds);

}  // namespace game
