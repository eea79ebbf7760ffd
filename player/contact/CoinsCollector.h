#pragma once
// Banks coins each time the player reaches a new checkpoint: `CoinsForCheckpoint` per checkpoint, whatever its
// number. Owners of the VIP subscription get twice as many: doubled on the first frame when it is owned then,
// else on the first purchase of it reported during the scene; never doubled twice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class CheckpointInteractor;
class IIAPService;
class IMoneyBank;

class CoinsCollector : public engine::Component {
    ENGINE_COMPONENT(CoinsCollector)

public:
    /// The VIP subscription's product.
    static constexpr const char* VIP_CLUB_ID = "vip_club";

    /// Raised whenever the coins per checkpoint change.
    engine::Event<> onCoinsChanged;

    ///@name Coins per checkpoint
    int CoinsForCheckpoint() const { return _coinsForCheckpoint; }
    /// Sets them and raises onCoinsChanged.
    void CoinsForCheckpoint(int coins);

    ///@name Lifecycle
    /// Takes the bank and the store, applies VIP and follows the checkpoints.
    void Start() override;
    void OnDestroy() override;

private:
    void OnPurchaseProcess(const std::string& productId);
    void OnNewCheckpoint(int number);
    void DoubleForVip();

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    int _coinsForCheckpoint = 0;
    IMoneyBank* _moneyBank = nullptr;  // services live for the whole run
    IIAPService* _iapService = nullptr;
    bool _vipApplied = false;
};

}  // namespace game
