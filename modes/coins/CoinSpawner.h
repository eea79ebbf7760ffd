#pragma once
// A place of a level that may hold a coin; its manager decides whether the coin is in play.
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/coins/Coin.h"

namespace game {

class CoinSpawner : public engine::Component {
    ENGINE_COMPONENT(CoinSpawner)

public:
    Coin* GetCoin() const { return _coin.Get(); }
    /// The coin's model is inactive (a spawner without a coin or model counts as collected).
    bool CoinIsCollected() const;
    /// Hands the coin its bank and collect handler.
    void Setup(IMoneyBank* moneyBank, std::function<void()> onCollect);
    /// Shows or hides the coin.
    void SetCoinActive(bool active);

private:
    engine::Ref<Coin> _coin;
};

}  // namespace game
