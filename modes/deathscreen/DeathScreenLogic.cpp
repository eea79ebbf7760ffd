/*
 * Chooses what the death screen offers and carries out the player's choice. Init binds the view's
 * buttons, ShowScreen picks an offer from the last death reason and stores its reward in
 * `grantReward`, and the reward button later runs whatever is stored there. The reward, free skip
 * and replay paths all end in Close, which hides the view and raises onClosed. Counters kept
 * between showings alternate the offers. Dispose unbinds everything and clears the references,
 * after which ShowScreen does nothing.
 */
#include "modes/deathscreen/DeathScreenLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "modes/deathscreen/DeathScreenView.h"
#include "modes/deathscreen/Skiper.h"
#include "modes/levels/SkipStoreService.h"
#include "monetization/ads/RewardedAdButton.h"
#include "monetization/iap/ShopItem.h"
#include "player/bonuses/BonusService.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

namespace {
// Takes the reference by value and uses nothing of the logic, so the routine can finish even if
// the logic is destroyed while it waits.
engine::Routine ReviveAfterPhysicsStep(engine::Ref<DangerZoneDetector> detector) {
    // The skip has placed the body at the next checkpoint; it is shown once the physics has taken it.
    co_await engine::NextPhysicsStep{};
    if (DangerZoneDetector* target = detector.Get()) target->Revive();
}
}  // namespace

DeathScreenLogic::DeathScreenLogic(DeathScreenView* view, int bonusTimeInSeconds, Skiper* skiper,
                                   DangerZoneDetector* detector, SkipStoreService* skipStoreService,
                                   BonusService* bonusService, engine::Component* routineHost,
                                   IRemoteConfig* remoteConfig)
    : _view(view),
      _bonusTimeInSeconds(bonusTimeInSeconds),
      _skiper(skiper),
      _detector(detector),
      _skipStoreService(skipStoreService),
      _bonusService(bonusService),
      _host(routineHost),
      _remoteConfig(remoteConfig) {}

// The owner may have called Dispose already. A second call finds no unbind steps left and only
// clears the references again.
DeathScreenLogic::~DeathScreenLogic() {
    Dispose();
}

// Each button is optional. Every binding leaves an entry in `_unbind`, which Dispose runs.
void DeathScreenLogic::Init() {
    if (DeathScreenView* view = _view.Get()) {
        if (RewardedAdButton* reward = view->RewardButton()) {
            engine::EventToken token = reward->onRewardGranted.AddListener(_lifetime, [this] { GetReward(); });
            // Holds the button by checked reference, since the view may be destroyed before the
            // logic; there is then nothing to remove.
            _unbind.push_back([button = engine::Ref<RewardedAdButton>(reward), token] {
                if (RewardedAdButton* target = button.Get()) target->onRewardGranted.RemoveListener(token);
            });
        }
        if (engine::Button* freeSkip = view->FreeSkipButton()) {
            engine::EventToken token = freeSkip->onClick.Add(_lifetime, [this] { UseFreeSkip(); });
            _unbind.push_back([button = engine::Ref<engine::Button>(freeSkip), token] {
                if (engine::Button* target = button.Get()) target->onClick.Remove(token);
            });
        }
        if (engine::Button* replay = view->ReplayButton()) {
            engine::EventToken token = replay->onClick.Add(_lifetime, [this] { Replay(); });
            _unbind.push_back([button = engine::Ref<engine::Button>(replay), token] {
                if (engine::Button* target = button.Get()) target->onClick.Remove(token);
            });
        }
        if (ShopItem* buy = view->BuyFreeSkipButton()) {
            engine::EventToken token = buy->onItemPurchased.Add(_lifetime, this, &DeathScreenLogic::OnFreeSkipsBought);
            _unbind.push_back([item = engine::Ref<ShopItem>(buy), token] {
                if (ShopItem* target = item.Get()) target->onItemPurchased.Remove(token);
            });
        }
    }
    if (!_remoteConfig) return;
    if (_remoteConfig->IsLoaded()) {
        SetDelay();
    } else {
        // The delay is not known yet. If the screen opens before the config loads, it uses the
        // current value of `_nextButtonDelay`.
        engine::EventToken token = _remoteConfig->Loaded.Add(_lifetime, this, &DeathScreenLogic::SetDelay);
        _unbind.push_back([remote = _remoteConfig, token] { remote->Loaded.Remove(token); });
    }
}

// Unbinding comes first, so that no button can call into the logic once its references are
// cleared.
void DeathScreenLogic::Dispose() {
    for (const std::function<void()>& unbind : _unbind)
        unbind();
    _unbind.clear();
    grantReward = nullptr;
    _view = nullptr;
    _skiper = nullptr;
    _detector = nullptr;
    _host = nullptr;
}

void DeathScreenLogic::SetDelay() {
    // An absent key reads 0: the replay button is usable at once.
    _nextButtonDelay = _remoteConfig->GetFloat(NEXT_BUTTON_DELAY_KEY);
}

void DeathScreenLogic::ShowScreen() {
    DeathScreenView* view = _view.Get();
    DangerZoneDetector* detector = _detector.Get();
    if (!view || !detector) return;
    // Resets the view before an offer is laid over it, so that nothing of the previous showing
    // remains. If no offer follows, this default state is what the player sees.
    view->SetDefault(_nextButtonDelay);
    switch (detector->LastDeathReason()) {
        case DeathReason::None:
            ShowSkip();
            break;
        case DeathReason::DangerZone: {
            Bonus* ghost = _bonusService ? _bonusService->GetBonus(BonusTag::Ghost) : nullptr;
            // The counter counts showings for this reason, not deaths. The first, third and fifth
            // offer a revive with Ghost, and those between offer a skip. A player who still has
            // Ghost gets the skip instead, and that turn is used up, because the counter moves on
            // either way.
            if (_dangerZoneCounter % 2 == 0 && !(ghost && ghost->HasBonus())) {
                RegisterReward([this] { Revive(); }, REVIVE_PLACEMENT);
                view->ShowBonusOffer(ghost, _bonusTimeInSeconds, true);
            } else {
                ShowSkip();
            }
            _dangerZoneCounter += 1;
            break;
        }
        case DeathReason::Fell:
            // Successive showings after a fall give skip, Spring, skip, Rocket, and then start
            // over. `_bonusCounter` moves only when a bonus is offered, so it alternates
            // separately from `_fellCounter`.
            if (_fellCounter % 2 == 0) {
                ShowSkip();
            } else {
                const BonusTag tag = _bonusCounter % 2 == 0 ? BonusTag::Spring : BonusTag::Rocket;
                RegisterReward([this] { GetBonus(); }, BONUS_PLACEMENT);
                view->ShowBonusOffer(_bonusService ? _bonusService->GetBonus(tag) : nullptr, _bonusTimeInSeconds,
                                     false);
                // Moved on at the offer, not at the grant, so a declined Spring is still followed
                // by Rocket. From 0, Spring is shown and the counter becomes 1; GetBonus then sees
                // an odd value and grants Spring.
                _bonusCounter += 1;
            }
            _fellCounter += 1;
            break;
    }
}

void DeathScreenLogic::ShowSkip() {
    // Past the last checkpoint there is nothing to skip to: only the replay button is offered.
    const Skiper* skiper = _skiper.Get();
    if (!skiper || !skiper->CanSkip()) {
        // Clears the reward left by an earlier showing, so that GetReward cannot grant it now.
        grantReward = nullptr;
        return;
    }
    RegisterReward([this] { SkipForAd(); }, SKIP_PLACEMENT);
    // `_view` is used unchecked because ShowScreen, which leads here, has already returned if it
    // was null.
    _view->ShowSkipOffer(_skipStoreService ? _skipStoreService->FreeSkips() : 0);
}

// Stores the reward and sets the button's placement together, so the ad shown matches the reward
// it pays.
void DeathScreenLogic::RegisterReward(std::function<void()> reward, const char* placement) {
    grantReward = std::move(reward);
    if (DeathScreenView* view = _view.Get())
        if (RewardedAdButton* button = view->RewardButton()) button->OverridePlacement(placement);
}

// The screen closes even if no reward is stored, so the player is not left on it after the ad.
void DeathScreenLogic::GetReward() {
    if (grantReward) grantReward();
    Close();
}

void DeathScreenLogic::SkipForAd() {
    Skiper* skiper = _skiper.Get();
    // CanSkip is asked again, because the answer may have changed between the offer and the end of
    // the ad.
    if (!skiper || !skiper->CanSkip()) return BackToCheckpoint();
    skiper->Skip();
    ReviveAfterNextPhysicsStep();
}

void DeathScreenLogic::Revive() {
    // The bonus is added before the revive because the player comes back where it died, inside or
    // near the danger; Ghost must already be active then.
    if (_bonusService) _bonusService->AddBonus(BonusTag::Ghost, _bonusTimeInSeconds);
    if (DangerZoneDetector* detector = _detector.Get()) detector->Revive();
}

void DeathScreenLogic::GetBonus() {
    // The counter has moved on since the offer: odd means a Spring was shown.
    if (_bonusService)
        _bonusService->AddBonus(_bonusCounter % 2 == 1 ? BonusTag::Spring : BonusTag::Rocket, _bonusTimeInSeconds);
    if (DangerZoneDetector* detector = _detector.Get()) detector->Alive();
}

// Takes the same route as SkipForAd, including the second check and the delayed revive, but
// through FreeSkip and without an ad.
void DeathScreenLogic::UseFreeSkip() {
    Skiper* skiper = _skiper.Get();
    if (skiper && skiper->CanSkip()) {
        skiper->FreeSkip();
        ReviveAfterNextPhysicsStep();
    } else {
        BackToCheckpoint();
    }
    Close();
}

void DeathScreenLogic::BackToCheckpoint() {
    // The run finished while the screen was open: a revive in place would leave the rider where it fell.
    if (DangerZoneDetector* detector = _detector.Get()) detector->Alive();
}

void DeathScreenLogic::Replay() {
    if (DangerZoneDetector* detector = _detector.Get()) detector->Alive();
    Close();
}

// A purchase refreshes the number of free skips shown and leaves the screen open, so the player
// can use one next.
void DeathScreenLogic::OnFreeSkipsBought() {
    if (DeathScreenView* view = _view.Get())
        view->UpdateSkipOffer(_skipStoreService ? _skipStoreService->FreeSkips() : 0);
}

// The view is hidden before onClosed is raised, so listeners run with the screen already gone.
void DeathScreenLogic::Close() {
    if (DeathScreenView* view = _view.Get()) view->GetGameObject()->SetActive(false);
    onClosed.Invoke();
}

// The routine runs on the host component. After Dispose the host is null and no revive is started.
void DeathScreenLogic::ReviveAfterNextPhysicsStep() {
    if (engine::Component* host = _host.Get()) host->StartRoutine(ReviveAfterPhysicsStep(_detector));
}

}  // namespace game
