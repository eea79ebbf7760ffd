#pragma once
// The per-mode currencies.
namespace game {

enum class CurrencyType { Brainrot = 0 };

}  // namespace game
