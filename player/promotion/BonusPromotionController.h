#pragma once
// Offers, on a fixed schedule, one bonus the player does not own: the first claim ever is free, every later one
// costs a rewarded ad. The schedule starts once a rewarded ad is ready: a first delay, then offers that stay up
// for `_offerTime` and come back `_interval` seconds after each offer's window ends (claimed or not). All waits run
// on the scaled clock, so a paused game holds the schedule.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"
#include "player/bonuses/BonusTag.h"

namespace game {

class Bonus;
class BonusPromotionView;
class BonusService;
class IAdManager;
class SaveLoadService;

class BonusPromotionController : public engine::Component {
    ENGINE_COMPONENT(BonusPromotionController)

public:
    static constexpr const char* FIRST_BONUS_RECEIVED_KEY = "first_bonus_received";
    static constexpr const char* PLACEMENT_PREFIX = "button_promotion_";

    /// The bonus on offer, or null between offers.
    Bonus* CurrentBonus() const { return *_currentBonus; }

    void Start() override;
    void OnDestroy() override;

    ///@name The schedule
    void Offer();
    /// Hides the view and drops the current offer.
    void ResetBonus();
    engine::Routine WaitInterval(float seconds);
    engine::Routine StartOfferTimer();
    void OnRewardedAdLoaded();

    ///@name Claims (the view's button)
    void BonusForAd();
    void BonusForFree();

private:
    int _bonusTimeInSeconds = 0;
    float _offerTime = 0;
    float _interval = 0;
    float _firstTimeDelay = 30;
    std::vector<BonusTag> _suggestedBonuses;
    engine::Ref<BonusPromotionView> _view;

    // Services: they live for the whole run.
    RuntimeOnly<BonusService*> _bonusService{nullptr};
    RuntimeOnly<IAdManager*> _adManager{nullptr};
    RuntimeOnly<SaveLoadService*> _saveLoadService{nullptr};
    RuntimeOnly<Bonus*> _currentBonus{nullptr};
};

}  // namespace game
