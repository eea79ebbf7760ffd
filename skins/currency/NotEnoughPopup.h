#pragma once
// The popup that offers coins for a rewarded ad when a purchase is short: it opens whenever the bank reports
// too few coins, and its ad button grants `_reward` coins once the reward is earned.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class IAdManager;
class IMoneyBank;

class NotEnoughPopup : public engine::Component {
    ENGINE_COMPONENT(NotEnoughPopup)

public:
    /// Ad placement of the reward.
    static constexpr const char* PLACEMENT = "button_nomany";
    /// The reward text; {0} is the reward.
    static constexpr const char* REWARD_FORMAT = "+{0}<sprite name=coin>";

    /// Asks for a rewarded ad; the reward adds the coins and hides the popup, even if this component is gone by
    /// then.
    void ShowRewardedAd();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnNotEnoughMoney();

    int _reward = 0;
    engine::Ref<engine::GameObject> _popup;
    engine::Ref<engine::Text> _rewardText;
    IMoneyBank* _moneyBank = nullptr;
    IAdManager* _adManager = nullptr;
};

}  // namespace game
