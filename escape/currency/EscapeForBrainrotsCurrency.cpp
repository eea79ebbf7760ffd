/*
 * Holds the save service reference; LoadBalance is a no-op that satisfies the interface.
 */
#include "escape/currency/EscapeForBrainrotsCurrency.h"

namespace game {

EscapeForBrainrotsCurrency::EscapeForBrainrotsCurrency(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void EscapeForBrainrotsCurrency::LoadBalance() {}

}  // namespace game
