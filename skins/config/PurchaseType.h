#pragma once
// How a skin is obtained. For Coin the skin's price is in coins, for Ad it is the number of rewarded ads to watch.
#include "engine/data/EnumNames.h"

namespace game {

enum class PurchaseType { None = 0, Coin = 1, Ad = 2, InAppPack = 3, InApp = 4 };
FW_ENUM_NAMES(PurchaseType, None, Coin, Ad, InAppPack, InApp)

}  // namespace game
