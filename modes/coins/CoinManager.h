#pragma once
// The collectible coins of a level. On its first frame it hands every spawner's coin the bank and its collect
// handler, or, with random coins, only those of `_randomCoinsCount` spawners drawn at random, whose coins it
// activates (the others stay as the scene left them). A collected coin banks `_coinsForOneCoin` at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/coins/CoinSpawner.h"

namespace game {

class IMoneyBank;

class CoinManager : public engine::Component {
    ENGINE_COMPONENT(CoinManager)

public:
    /// Logged once when more random coins are asked for than there are spawners.
    static constexpr const char* TOO_MANY_RANDOM_COINS =
        "[CoinManager] More random coins than spawners; using every spawner.";

    /// Coins banked from pick-ups in this run.
    int CollectedCoins() const { return _collectedCoins; }

    void Start() override;
    /// The collected set as Base64 of a bitmask (bit i % 8 of byte i / 8 set when spawner i's coin is collected).
    std::string GenerateSaveData() const;
    /// Hides the coins whose bits are set in `saveData` (as GenerateSaveData writes it); bad text changes nothing.
    void Setup(const std::string& saveData);

private:
    void OnCoinCollected();

    std::vector<engine::Ref<CoinSpawner>> _coinSpawners;
    int _coinsForOneCoin = 1;
    bool _randomCoins = false;
    int _randomCoinsCount = 0;
    int _collectedCoins = 0;
    // A service: it lives for the whole run.
    IMoneyBank* _moneyBank = nullptr;
};

}  // namespace game
