#pragma once
// The win screen's rewarded multiplier: shows what the run's coins would become under the needle, and, once a
// rewarded ad pays out, banks the extra part of the multiplied coins (the run's coins were banked as earned) and
// raises onMultiplied. One multiply per run: after it the button no longer takes presses.
//
// Two ways in, chosen in the scene: the RewardedAdButton path (its press asks for the ad; bind StopNeedle to the
// same press) or Multiply(), which asks under "multiply_coins" itself. Wire only one, or one ad would ask twice.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/uianim/ThereAreNoAdsAnimaton.h"
#include "modes/winscreen/RewardScale.h"
#include "monetization/ads/RewardedAdButton.h"

namespace game {

class IAdManager;
class WinScreenResults;

class MultiplyCoinsButton : public engine::Component {
    ENGINE_COMPONENT(MultiplyCoinsButton)

public:
    /// Placement of the ad asked for by Multiply.
    static constexpr const char* PLACEMENT = "multiply_coins";

    /// Raised after the extra coins are banked, with the multiplier.
    engine::Event<float> onMultiplied;

    void Start() override;
    void OnDestroy() override;

    /// Asks for the rewarded ad itself; with none ready the no-ads toast plays. Stops the needle.
    void Multiply();
    /// Stops the needle only (the RewardedAdButton path asks for the ad).
    void StopNeedle();
    /// Banks (multiplier - 1) × the earned coins, cut toward zero, and raises onMultiplied; once per run.
    void MultiplyAndGetMoney();

private:
    void UpdateCoins();
    void PlayNoAds();
    void SetLoading(bool shown);
    /// Banks and raises for `multiplier`; the banking does not depend on this component still being there.
    static void Grant(engine::Ref<MultiplyCoinsButton> self, float multiplier, int earnedCoins);

    engine::Ref<RewardScale> _rewardScale;
    engine::Ref<WinScreenResults> _winScreenResults;
    engine::Ref<engine::Text> _coins;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<ThereAreNoAdsAnimaton> _noAdsAnimaton;
    engine::Ref<RewardedAdButton> _button;
    // A service: it lives for the whole run.
    IAdManager* _adManager = nullptr;
    bool _multiplied = false;
};

}  // namespace game
