/*
 * Connects the level's coins to the bank and turns their collected state into text and back. A
 * pick-up returns through the handler to OnCoinCollected, which pays the bank and the run's total.
 * Which coins are collected is not stored here: it is read from, and restored to, the coins'
 * models.
 */
#include "modes/coins/CoinManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Base64.h"
#include "engine/core/Debug.h"
#include "framework/persistence/DataExtensions.h"
#include "framework/startup/ServiceLocator.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

FW_REGISTER_COMPONENT(CoinManager, FW_FIELD(_coinSpawners), FW_FIELD(_coinsForOneCoin), FW_FIELD(_randomCoins),
                      FW_FIELD(_randomCoinsCount))

void CoinManager::Start() {
    _moneyBank = &ServiceLocator::GetService<IMoneyBank>();
    // The handler is held by the coins, so it captures a checked reference, not a bare `this`: a
    // pick-up after the manager is gone does nothing.
    const engine::Ref<CoinManager> self(this);
    auto handler = [self] {
        if (CoinManager* manager = self.Get()) manager->OnCoinCollected();
    };
    if (!_randomCoins) {
        for (const engine::Ref<CoinSpawner>& spawner : _coinSpawners)
            if (CoinSpawner* s = spawner.Get()) s->Setup(_moneyBank, handler);
        return;
    }
    // Taking the first `count` entries after a shuffle draws at random without picking a spawner
    // twice.
    DataExtensions::Shuffle(_coinSpawners);
    int count = std::max(_randomCoinsCount, 0);
    if (count > int(_coinSpawners.size())) {
        engine::Debug::LogWarning(TOO_MANY_RANDOM_COINS);
        count = int(_coinSpawners.size());
    }
    for (int i = 0; i < count; ++i)
        if (CoinSpawner* s = _coinSpawners[size_t(i)].Get()) {
            s->Setup(_moneyBank, handler);
            s->SetCoinActive(true);
        }
}

void CoinManager::OnCoinCollected() {
    if (_moneyBank) _moneyBank->AddMoney(_coinsForOneCoin);
    _collectedCoins += _coinsForOneCoin;
}

std::string CoinManager::GenerateSaveData() const {
    // Rounds up to whole bytes: 10 spawners need (10 + 7) / 8 = 2.
    std::vector<std::uint8_t> bits((_coinSpawners.size() + 7) / 8, 0);
    for (size_t i = 0; i < _coinSpawners.size(); ++i) {
        const CoinSpawner* s = _coinSpawners[i].Get();
        if (s && s->CoinIsCollected()) bits[i / 8] |= std::uint8_t(1u << (i % 8));
    }
    return engine::Base64::Encode(bits);
}

void CoinManager::Setup(const std::string& saveData) {
    std::vector<std::uint8_t> bits;
    if (!engine::Base64::TryDecode(saveData, bits)) return;
    // Stops at the shorter of the two, so a mask with fewer bytes leaves the remaining coins as
    // they are.
    for (size_t i = 0; i < _coinSpawners.size() && i / 8 < bits.size(); ++i) {
        CoinSpawner* s = _coinSpawners[i].Get();
        if (s && (bits[i / 8] >> (i % 8) & 1u) && s->GetCoin() && s->GetCoin()->Model())
            s->GetCoin()->Model()->SetActive(false);
    }
}

}  // namespace game
