/*
 * Offers a rewarded ad once the lives run out. Start looks up the services and reads the remote
 * values at once or on their load event; that read is the one place that binds Show to the
 * lives-over event, and only with the lives switched on. Show disables the detector, and the
 * reward enables it again before adding lives and moving the rider on.
 */
#include "player/life/HealthIsOverPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/deathscreen/Skiper.h"
#include "modes/levels/SkipStoreService.h"
#include "monetization/ads/IAdManager.h"
#include "player/life/DangerZoneDetector.h"
#include "player/life/Health.h"

namespace game {

FW_REGISTER_COMPONENT(HealthIsOverPopup, FW_FIELD(_extraHealthPointsForRewardedAd), FW_FIELD(_health),
                      FW_FIELD(_dangerZoneDetector), FW_FIELD(_popup), FW_FIELD(_extraHealthPointsText),
                      FW_FIELD(_skiper), FW_METHOD(ContinueForAd))

namespace {
template <class T>
T* ServiceOrNull() {
    // A service that was never registered becomes null here, so each later use checks its pointer.
    return ServiceLocator::HasService<T>() ? &ServiceLocator::GetService<T>() : nullptr;
}
}  // namespace

void HealthIsOverPopup::Start() {
    _adManager = ServiceOrNull<IAdManager>();
    _remoteConfig = ServiceOrNull<IRemoteConfig>();
    _skipStore = ServiceOrNull<SkipStoreService>();
    if (!_remoteConfig) return;
    if (_remoteConfig->IsLoaded())
        ReadRemoteConfig();
    else
        _remoteConfig->Loaded.Add(this, &HealthIsOverPopup::ReadRemoteConfig);
}

void HealthIsOverPopup::OnDestroy() {
    // The service outlives this component, so a handler still waiting for the load is taken off.
    if (_remoteConfig) _remoteConfig->Loaded.Remove(this, &HealthIsOverPopup::ReadRemoteConfig);
    if (Health* health = _health.Get(); health && _showBound)
        health->onHealthIsOver.Remove(this, &HealthIsOverPopup::Show);
}

void HealthIsOverPopup::ReadRemoteConfig() {
    // Zero or a negative count keeps the one already set on the component.
    if (const int extra = _remoteConfig->GetInt(EXTRA_HP_KEY); extra > 0) _extraHealthPointsForRewardedAd = extra;
    // _showBound keeps a second read from adding Show twice.
    if (!_remoteConfig->GetBool(ENABLE_HEALTH_KEY) || _showBound) return;
    if (Health* health = _health.Get()) {
        health->onHealthIsOver.Add(this, &HealthIsOverPopup::Show);
        _showBound = true;
    }
}

void HealthIsOverPopup::Show() {
    if (engine::GameObject* popup = _popup.Get()) popup->SetActive(true);
    if (engine::Text* text = _extraHealthPointsText.Get())
        text->SetText("+" + std::to_string(_extraHealthPointsForRewardedAd));
    // Stops the fall check and holds a running respawn until the popup is done.
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get()) detector->SetEnabled(false);
}

void HealthIsOverPopup::ContinueForAd() {
    if (!_adManager) return;
    // The ad can end after the popup is destroyed, so the callback holds a Ref and does nothing
    // once that is null.
    _adManager->ShowRewarded(
        [self = engine::Ref<HealthIsOverPopup>(this)] {
            if (HealthIsOverPopup* popup = self.Get()) popup->OnContinueRewarded();
        },
        PLACEMENT, nullptr);
}

void HealthIsOverPopup::OnContinueRewarded() {
    if (engine::GameObject* popup = _popup.Get()) popup->SetActive(false);
    DangerZoneDetector* detector = _dangerZoneDetector.Get();
    if (detector) detector->SetEnabled(true);
    if (Health* health = _health.Get()) health->Add(_extraHealthPointsForRewardedAd);
    Skiper* skiper = _skiper.Get();
    if (skiper && skiper->CanSkip() && _skipStore) {
        // The skip is granted and spent at once: the count is left as it was.
        _skipStore->AddSkips(1);
        skiper->FreeSkip();
        // The revive comes after the skip, on the next physics step, not within this callback.
        StartRoutine(ReviveAfterPhysicsStep());
    } else if (detector) {
        // Nothing left to skip to: back to the checkpoint instead of being left dead.
        detector->Alive();
    }
}

engine::Routine HealthIsOverPopup::ReviveAfterPhysicsStep() {
    co_await engine::NextPhysicsStep{};
    // Looked up again, since the detector may have gone during the wait.
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get()) detector->Revive();
}

}  // namespace game
