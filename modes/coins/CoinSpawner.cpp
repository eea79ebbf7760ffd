/*
 * Passes the manager's calls on to the coin it holds, and does nothing when it holds none.
 */
#include "modes/coins/CoinSpawner.h"

namespace game {

FW_REGISTER_COMPONENT(CoinSpawner, FW_FIELD(_coin))

bool CoinSpawner::CoinIsCollected() const {
    const Coin* coin = _coin.Get();
    const engine::GameObject* model = coin ? coin->Model() : nullptr;
    return !model || !model->IsActiveSelf();
}

void CoinSpawner::Setup(IMoneyBank* moneyBank, std::function<void()> onCollect) {
    if (Coin* coin = _coin.Get()) {
        coin->SetMoneyBank(moneyBank);
        coin->onCollect = std::move(onCollect);
    }
}

void CoinSpawner::SetCoinActive(bool active) {
    // Switches the coin's object, not its model, so hiding a coin this way does not make it count
    // as collected.
    if (Coin* coin = _coin.Get()) coin->GetGameObject()->SetActive(active);
}

}  // namespace game
