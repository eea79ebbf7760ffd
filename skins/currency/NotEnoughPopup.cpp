/*
 * Start fetches the services, writes the reward text and subscribes to the bank's shortage event,
 * whose handler shows the popup object. The ad's reward callback pays the coins and hides it
 * again.
 */
#include "skins/currency/NotEnoughPopup.h"

#include "engine/core/StringFormat.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

FW_REGISTER_COMPONENT(NotEnoughPopup, FW_FIELD(_reward), FW_FIELD(_popup), FW_FIELD(_rewardText),
                      FW_METHOD(ShowRewardedAd))

void NotEnoughPopup::Start() {
    _moneyBank = &ServiceLocator::GetService<IMoneyBank>();
    _adManager = &ServiceLocator::GetService<IAdManager>();
    if (engine::Text* text = _rewardText.Get()) text->SetText(engine::Format(REWARD_FORMAT, _reward));
    _moneyBank->onNotEnoughMoney.Add(this, &NotEnoughPopup::OnNotEnoughMoney);
}

void NotEnoughPopup::OnDestroy() {
    // The bank is null when Start never ran, and then there is no subscription to remove.
    if (_moneyBank) _moneyBank->onNotEnoughMoney.Remove(this, &NotEnoughPopup::OnNotEnoughMoney);
}

void NotEnoughPopup::OnNotEnoughMoney() {
    if (engine::GameObject* popup = _popup.Get()) popup->SetActive(true);
}

void NotEnoughPopup::ShowRewardedAd() {
    if (!_adManager || !_moneyBank) return;
    // The callback takes copies instead of this component, because the reward may come after its
    // destruction.
    IMoneyBank* bank = _moneyBank;
    const int reward = _reward;
    engine::Ref<engine::GameObject> popup = _popup;
    _adManager->ShowRewarded(
        [bank, reward, popup] {
            bank->AddMoney(reward);
            if (engine::GameObject* shown = popup.Get()) shown->SetActive(false);
        },
        PLACEMENT, nullptr);
}

}  // namespace game
