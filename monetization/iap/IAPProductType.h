#pragma once
// The kinds of store product.
namespace game {

enum class IAPProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace game
