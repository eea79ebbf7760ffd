/*
 * Previews the multiplied coins as the needle moves and pays the extra part after a rewarded ad.
 * Multiply asks for the ad itself, while the RewardedAdButton path arrives through its reward
 * event; both end in Grant, where _multiplied stops a second payout. The loading object is shown
 * while an ad is under way and hidden when it closes.
 */
#include "modes/winscreen/MultiplyCoinsButton.h"

#include "engine/ui/Button.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/winscreen/WinScreenResults.h"
#include "modes/winscreen/WinScreenTexts.h"
#include "monetization/ads/IAdManager.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

FW_REGISTER_COMPONENT(MultiplyCoinsButton, FW_FIELD(_rewardScale), FW_FIELD(_winScreenResults), FW_FIELD(_coins),
                      FW_FIELD(_loading), FW_FIELD(_noAdsAnimaton), FW_FIELD(_button), FW_METHOD(Multiply),
                      FW_METHOD(StopNeedle), FW_METHOD(MultiplyAndGetMoney))

void MultiplyCoinsButton::Start() {
    _adManager = &ServiceLocator::GetService<IAdManager>();
    if (RewardScale* scale = _rewardScale.Get())
        scale->onCurrentMultiplierIndexChanged.Add(this, &MultiplyCoinsButton::UpdateCoins);
    // The event comes only on a change, so the first amount is written here.
    UpdateCoins();
    if (RewardedAdButton* button = _button.Get()) {
        button->onRewardedShowFailed.AddListener(this, &MultiplyCoinsButton::PlayNoAds);
        button->onRewardGranted.AddListener(this, &MultiplyCoinsButton::MultiplyAndGetMoney);
        button->onAdClosed.AddListener(this, [this] { SetLoading(false); });
        button->onShowAdCalled.AddListener(this, [this] { SetLoading(true); });
    }
}

void MultiplyCoinsButton::OnDestroy() {
    if (RewardScale* scale = _rewardScale.Get())
        scale->onCurrentMultiplierIndexChanged.Remove(this, &MultiplyCoinsButton::UpdateCoins);
}

void MultiplyCoinsButton::UpdateCoins() {
    const RewardScale* scale = _rewardScale.Get();
    const WinScreenResults* results = _winScreenResults.Get();
    engine::Text* text = _coins.Get();
    if (!scale || !results || !text) return;
    // Cut toward zero: 2.5 times 15 coins is 37.5 and shows 37.
    text->SetText(CoinsText(int(scale->CurrentMultiplier() * float(results->EarnedCoins()))));
}

void MultiplyCoinsButton::PlayNoAds() {
    if (ThereAreNoAdsAnimaton* toast = _noAdsAnimaton.Get()) toast->Play();
}

void MultiplyCoinsButton::SetLoading(bool shown) {
    if (engine::GameObject* loading = _loading.Get()) loading->SetActive(shown);
}

void MultiplyCoinsButton::Multiply() {
    if (_multiplied || !_adManager) return;
    if (!_adManager->RewardedIsReady()) {
        PlayNoAds();
        return;
    }
    SetLoading(true);
    RewardScale* scale = _rewardScale.Get();
    // The multiplier and the coins are fixed at the press and captured by value, so the payout
    // matches where the needle stopped, whatever happens during the ad. A missing scale gives 1,
    // which adds nothing.
    const float multiplier = scale ? scale->Stop() : 1.0f;
    const WinScreenResults* results = _winScreenResults.Get();
    const int earned = results ? results->EarnedCoins() : 0;
    // The ad callbacks may run after this component is destroyed, so they hold a Ref that can be
    // checked instead of a bare this.
    const engine::Ref<MultiplyCoinsButton> self(this);
    _adManager->ShowRewarded([self, multiplier, earned] { Grant(self, multiplier, earned); }, PLACEMENT,
                             [self] {
                                 if (MultiplyCoinsButton* button = self.Get()) button->SetLoading(false);
                             });
}

void MultiplyCoinsButton::StopNeedle() {
    if (RewardScale* scale = _rewardScale.Get()) scale->Stop();
}

void MultiplyCoinsButton::MultiplyAndGetMoney() {
    const RewardScale* scale = _rewardScale.Get();
    const WinScreenResults* results = _winScreenResults.Get();
    Grant(engine::Ref<MultiplyCoinsButton>(this), scale ? scale->CurrentMultiplier() : 1.0f,
          results ? results->EarnedCoins() : 0);
}

void MultiplyCoinsButton::Grant(engine::Ref<MultiplyCoinsButton> self, float multiplier, int earnedCoins) {
    MultiplyCoinsButton* button = self.Get();
    if (button) {
        if (button->_multiplied) return;
        // Set before the money is added, so a second reward for the same run returns above. With
        // the component gone there is no flag to check and the coins are still banked.
        button->_multiplied = true;
    }
    // The earned coins are already in the bank, so a multiplier of 2.5 on 15 coins adds 1.5 times
    // 15, cut from 22.5 to 22.
    ServiceLocator::GetService<IMoneyBank>().AddMoney(int((multiplier - 1.0f) * float(earnedCoins)));
    if (!button) return;
    // Presses are turned off before the event, so listeners find the button already spent.
    if (RewardedAdButton* ad = button->_button.Get())
        if (engine::Button* press = ad->GetComponent<engine::Button>()) press->SetInteractable(false);
    button->onMultiplied.Invoke(multiplier);
}

}  // namespace game
