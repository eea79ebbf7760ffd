#pragma once
// A collectible coin of a level. The scene's pick-up contact calls Get and hides the coin's model; the coin counts
// as collected once its model is inactive. Its manager sets the collect handler and the bank.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class IMoneyBank;

class Coin : public engine::Component {
    ENGINE_COMPONENT(Coin)

public:
    /// Run by Get; set by the coin manager.
    std::function<void()> onCollect;

    /// The visible coin.
    engine::GameObject* Model() const { return _model.Get(); }
    /// Plays the pick-up sound and burst (1.75 above the coin), then runs onCollect.
    void Get();
    void SetMoneyBank(IMoneyBank* moneyBank) { _moneyBank = moneyBank; }

private:
    engine::Ref<engine::GameObject> _model;
    // A service: it lives for the whole run.
    IMoneyBank* _moneyBank = nullptr;
};

}  // namespace game
