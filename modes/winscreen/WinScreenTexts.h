#pragma once
// The win screen's figures: coins followed by the inline coin sprite, multipliers as "x" and their shortest
// decimal form ("x1.5", "x2").
#include <string>

namespace game {

std::string CoinsText(int coins);
std::string MultiplierText(float multiplier);

}  // namespace game
