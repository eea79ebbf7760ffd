/*
 * Runs the offers as a chain of routines in which each link starts the next: a wait leads to
 * Offer, Offer starts either a shorter wait or the offer's timer, and the timer ends the offer,
 * waits and calls Offer again. Start must begin this chain only once, or two schedules would run
 * side by side. The current bonus links the chain to the button: Offer sets it, a claim or the end
 * of the window clears it, and both claim handlers do nothing while it is null.
 */
#include "player/promotion/BonusPromotionController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"
#include "player/bonuses/Bonus.h"
#include "player/bonuses/BonusService.h"
#include "player/promotion/BonusPromotionView.h"

namespace game {

FW_REGISTER_COMPONENT(BonusPromotionController, FW_FIELD(_bonusTimeInSeconds), FW_FIELD(_offerTime),
                      FW_FIELD(_interval), FW_FIELD(_firstTimeDelay), FW_FIELD(_suggestedBonuses), FW_FIELD(_view))

void BonusPromotionController::Start() {
    // Returning here leaves the service pointers null and the button without a handler, so no
    // offer is ever made.
    if (!ServiceLocator::HasService<BonusService>() || !ServiceLocator::HasService<IAdManager>() ||
        !ServiceLocator::HasService<SaveLoadService>()) {
        engine::Debug::LogWarning("BonusPromotionController: the bonus, ad or save service is missing", this);
        return;
    }
    *_bonusService = &ServiceLocator::GetService<BonusService>();
    *_adManager = &ServiceLocator::GetService<IAdManager>();
    *_saveLoadService = &ServiceLocator::GetService<SaveLoadService>();

    if ((*_adManager)->RewardedIsReady())
        StartRoutine(WaitInterval(_firstTimeDelay));
    else
        (*_adManager)->onRewardedAdLoaded.Add(this, &BonusPromotionController::OnRewardedAdLoaded);

    BonusPromotionView* view = _view.Get();
    engine::Button* button = view ? view->Button() : nullptr;
    // A missing view or button only rules out claims; the schedule started above runs regardless.
    if (!button) return;
    // The saved flag picks the handler once per run. The ad icon is only ever hidden here, so the
    // layout has to start with it shown.
    if ((*_saveLoadService)->GetBool(FIRST_BONUS_RECEIVED_KEY, false)) {
        button->onClick.Add(this, &BonusPromotionController::BonusForAd);
    } else {
        view->SetActiveAdIcon(false);
        button->onClick.Add(this, &BonusPromotionController::BonusForFree);
    }
}

void BonusPromotionController::OnDestroy() {
    // The pointer is null when Start gave up early. Otherwise the handler is removed so that an ad
    // loading later does not call a destroyed component.
    if (IAdManager* ads = *_adManager)
        ads->onRewardedAdLoaded.Remove(this, &BonusPromotionController::OnRewardedAdLoaded);
}

// Unsubscribes first, because each later ad load would otherwise start another chain of offers.
void BonusPromotionController::OnRewardedAdLoaded() {
    (*_adManager)->onRewardedAdLoaded.Remove(this, &BonusPromotionController::OnRewardedAdLoaded);
    StartRoutine(WaitInterval(_firstTimeDelay));
}

engine::Routine BonusPromotionController::WaitInterval(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Offer();
}

void BonusPromotionController::Offer() {
    std::vector<Bonus*> candidates = (*_bonusService)->GetUnavailableBonuses();
    std::erase_if(candidates, [this](const Bonus* bonus) {
        return std::find(_suggestedBonuses.begin(), _suggestedBonuses.end(), bonus->Tag()) == _suggestedBonuses.end();
    });
    // With an interval of 120 s the next try comes after 60 s, and the view is left as it is.
    if (candidates.empty()) {
        StartRoutine(WaitInterval(_interval * 0.5f));
        return;
    }
    // Relies on the integer Range leaving out its upper bound: three candidates give an index from
    // 0 to 2.
    Bonus* bonus = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    *_currentBonus = bonus;
    if (BonusPromotionView* view = _view.Get()) {
        view->SetImage(bonus->Sprite());
        view->SetTime(_bonusTimeInSeconds);
    }
    StartRoutine(StartOfferTimer());
    if (BonusPromotionView* view = _view.Get()) view->Show();
}

engine::Routine BonusPromotionController::StartOfferTimer() {
    // A claim hides the offer but its window runs on, so the schedule is the same claimed or not.
    float left = _offerTime;
    while (left > 0) {
        if (BonusPromotionView* view = _view.Get()) view->SetTimer(_offerTime > 0 ? left / _offerTime : 0);
        co_await engine::NextFrame{};
        left -= engine::Time::deltaTime();
    }
    // After a claim this repeats a reset that changes nothing. With a 20 s window and a 120 s
    // interval, a claim 5 s in leaves 15 + 120 = 135 s until the next offer.
    ResetBonus();
    co_await engine::WaitForSeconds(_interval);
    Offer();
}

void BonusPromotionController::ResetBonus() {
    if (BonusPromotionView* view = _view.Get()) view->Hide();
    *_currentBonus = nullptr;
}

void BonusPromotionController::BonusForAd() {
    Bonus* bonus = *_currentBonus;
    if (!bonus || !*_adManager) return;
    // The reward grants what was on offer when the ad was asked for, even if the window has ended meanwhile.
    BonusService* service = *_bonusService;
    const BonusTag tag = bonus->Tag();
    const int seconds = _bonusTimeInSeconds;
    // The reward may arrive after this component is gone. The callback holds the tag and seconds
    // by value, so the grant does not need the controller, and only the reset is skipped when the
    // reference has become null.
    const engine::Ref<BonusPromotionController> self(this);
    (*_adManager)
        ->ShowRewarded(
            [service, tag, seconds, self] {
                service->AddBonus(tag, seconds);
                if (BonusPromotionController* controller = self.Get()) controller->ResetBonus();
            },
            std::string(PLACEMENT_PREFIX) + std::string(engine::EnumName(tag)), nullptr);
}

void BonusPromotionController::BonusForFree() {
    Bonus* bonus = *_currentBonus;
    if (!bonus) return;
    (*_bonusService)->AddBonus(bonus->Tag(), _bonusTimeInSeconds);
    (*_saveLoadService)->Set(FIRST_BONUS_RECEIVED_KEY, true);
    if (BonusPromotionView* view = _view.Get()) {
        view->SetActiveAdIcon(true);
        if (engine::Button* button = view->Button()) {
            button->onClick.Add(this, &BonusPromotionController::BonusForAd);
            button->onClick.Remove(this, &BonusPromotionController::BonusForFree);
        }
    }
    // Clearing the bonus before returning also means that BonusForAd, added to the same click
    // event just above, finds nothing to claim if this press reaches it.
    ResetBonus();
}

}  // namespace game
