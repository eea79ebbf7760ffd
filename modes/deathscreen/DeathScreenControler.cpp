/*
 * Listens for deaths and either opens the death screen or brings the player back after a delay.
 * Start gathers the services, builds the logic behind the screen and subscribes; OnDestroy undoes
 * those subscriptions. Deaths arrive from the danger zone detector or, once the remote config
 * turns lives on, from the health component, and both paths meet in IncreaseCounter. The game
 * canvas is off while the screen is open and comes back through the logic's onClosed event.
 */
#include "modes/deathscreen/DeathScreenControler.h"

#include "engine/core/GameObject.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/deathscreen/DeathScreenLogic.h"
#include "modes/deathscreen/DeathScreenView.h"
#include "modes/deathscreen/Skiper.h"
#include "modes/levels/SkipStoreService.h"
#include "monetization/ads/IAdManager.h"
#include "player/bonuses/BonusService.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "player/life/Health.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(DeathScreenControler, FW_FIELD(_attemps), FW_FIELD(_gameCanvas), FW_FIELD(_view),
                      FW_FIELD(_bonusTimeInSeconds), FW_FIELD(_skiper), FW_FIELD(_health), FW_FIELD(_isOneDeath))

namespace {
// Lets the screen work without a service that was not registered: the caller gets null and checks
// for it.
template <class T>
T* ServiceOrNull() {
    return ServiceLocator::HasService<T>() ? &ServiceLocator::GetService<T>() : nullptr;
}
}  // namespace

void DeathScreenControler::Start() {
    _adManager = ServiceOrNull<IAdManager>();
    _remoteConfig = ServiceOrNull<IRemoteConfig>();
    if (const PlayerService* players = ServiceOrNull<PlayerService>()) {
        _checkpointInteractor = players->CheckpointInteractor();
        _detector = players->DangerZoneDetector();
    }
    if (DangerZoneDetector* detector = _detector.Get())
        detector->onDied.Add(this, &DeathScreenControler::IncreaseCounter);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Add(this, &DeathScreenControler::ResetCounter);
    // Passes itself as the component that will run the logic's routines, since the logic is not a
    // component.
    auto logic = std::make_shared<DeathScreenLogic>(_view.Get(), _bonusTimeInSeconds, _skiper.Get(), _detector.Get(),
                                                    ServiceOrNull<SkipStoreService>(), ServiceOrNull<BonusService>(),
                                                    this, _remoteConfig);
    logic->Init();
    logic->onClosed.Add(this, &DeathScreenControler::EnableCanvas);
    _deathScreen = logic;
    if (!_remoteConfig) return;
    // A config that is already loaded is read at once; otherwise the read waits for the Loaded
    // event. Until then the scene's `_attemps` applies and deaths are counted through onDied.
    if (_remoteConfig->IsLoaded())
        LoadAttemps();
    else
        _remoteConfig->Loaded.Add(this, &DeathScreenControler::LoadAttemps);
}

void DeathScreenControler::OnDestroy() {
    // The pointer is empty if Start never ran.
    if (*_deathScreen) (*_deathScreen)->Dispose();
    if (_remoteConfig) _remoteConfig->Loaded.Remove(this, &DeathScreenControler::LoadAttemps);
    if (DangerZoneDetector* detector = _detector.Get())
        detector->onDied.Remove(this, &DeathScreenControler::IncreaseCounter);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Remove(this, &DeathScreenControler::ResetCounter);
    // The health listener was added only if lives were turned on, which `_countsLives` records.
    if (Health* health = _health.Get(); health && _countsLives)
        health->onHealthDecreased.Remove(this, &DeathScreenControler::OnHealthChanged);
}

void DeathScreenControler::LoadAttemps() {
    // A remote value of 0 or less is ignored and the scene's value kept.
    if (const int attemps = _remoteConfig->GetInt(ATTEMPS_KEY); attemps > 0) _attemps = attemps;
    // The `_countsLives` check keeps a repeated load from adding the health listener twice.
    if (!_remoteConfig->GetBool(ENABLE_HEALTH_KEY) || _countsLives) return;
    // Lives on: a death counts through the life it costs.
    if (Health* health = _health.Get()) health->onHealthDecreased.Add(this, &DeathScreenControler::OnHealthChanged);
    // Drops the direct listener, since a death that also costs a life would otherwise be counted
    // twice.
    if (DangerZoneDetector* detector = _detector.Get())
        detector->onDied.Remove(this, &DeathScreenControler::IncreaseCounter);
    _countsLives = true;
}

void DeathScreenControler::OnHealthChanged() {
    const Health* health = _health.Get();
    if (health && health->Current() > 0) IncreaseCounter();
}

void DeathScreenControler::IncreaseCounter() {
    // With one death allowed, the screen opens without looking at the counter, the skiper or the
    // ads.
    if (_isOneDeath) return ShowScreen();
    const Skiper* skiper = _skiper.Get();
    if (skiper && skiper->CanSkip()) {
        // With `_attemps` at 3, deaths 1 and 2 lead to a respawn and the third opens the screen,
        // as 3 % 3 is 0. A ready interstitial opens it sooner, even on the first death. Either way
        // the count restarts from 0.
        _deathOnStageCounter += 1;
        // A scene value of 0 or less never counts to the screen (and must not divide by zero).
        if ((_attemps > 0 && _deathOnStageCounter % _attemps == 0) ||
            (_adManager && _adManager->InterstitialIsReady())) {
            ShowScreen();
            _deathOnStageCounter = 0;
            return;
        }
    }
    // Reached when the count is not yet due, and also when nothing can be skipped; such deaths do
    // not move the counter.
    StartRoutine(AliveAfterDelay());
}

void DeathScreenControler::ShowScreen() {
    if (engine::Canvas* canvas = _gameCanvas.Get()) canvas->SetEnabled(false);
    if (*_deathScreen) (*_deathScreen)->ShowScreen();
}

// The detector is looked up after the wait, because it may be gone by the time the second has
// passed.
engine::Routine DeathScreenControler::AliveAfterDelay() {
    co_await engine::WaitForSeconds(1);
    if (DangerZoneDetector* detector = _detector.Get()) detector->Alive();
}

// A new checkpoint starts a new stage, so deaths before it no longer bring the screen closer.
void DeathScreenControler::ResetCounter(int /*checkpointNumber*/) {
    _deathOnStageCounter = 0;
}

// Runs when the logic reports the screen closed: undoes the disabling done by ShowScreen, then
// asks for the interstitial, so the ad follows the player's choice.
void DeathScreenControler::EnableCanvas() {
    if (engine::Canvas* canvas = _gameCanvas.Get()) canvas->SetEnabled(true);
    if (_adManager) _adManager->ShowInterstitial("death", nullptr);
}

}  // namespace game
