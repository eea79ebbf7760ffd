/*
 * Three causes of death lead into Death, which records the reason, hides the rider and raises
 * onDied. Both ways back end in TogglePlayer(true), Revive at once and Alive through a routine
 * that moves the body first. TogglePlayer is the one place that changes _isAlive after
 * construction, so the flag, model, controller and body switch together. Update reads that flag,
 * which keeps a fallen rider from dying again on each frame.
 */
#include "player/life/DangerZoneDetector.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/audio/AudioManager.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

FW_REGISTER_COMPONENT(DangerZoneDetector, FW_FIELD(_isPlayer), FW_FIELD(_deadCoordinateY),
                      FW_FIELD(_checkpointInteractor), FW_FIELD(_bikeController), FW_FIELD(_skinChangeController))

namespace {
constexpr const char* kShowAdKey = "inter_ad_after_death";
}

void DangerZoneDetector::Die() {
    Death(DeathReason::None);
}

void DangerZoneDetector::DieFromDangerZone() {
    Death(DeathReason::DangerZone);
}

void DangerZoneDetector::Death(DeathReason reason) {
    // Set before onDied is raised, because listeners read it through LastDeathReason.
    _lastDeathReason = reason;
    TogglePlayer(false);
    if (_isPlayer)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(audio->GetClips().death, engine::Random::Range(0.9f, 1.1f), SoundChanel::First);
    // Raised last, so that a listener may call Revive or Alive without the steps above undoing the
    // result.
    onDied.Invoke();
}

void DangerZoneDetector::Alive() {
    StartRoutine(MoveToCheckpointWithDelay());
}

engine::Routine DangerZoneDetector::MoveToCheckpointWithDelay() {
    // Held here while disabled, for instance while the lives-over popup is open.
    while (!IsEnabled())
        co_await engine::NextFrame{};
    // Without an interactor the rider comes back where it is.
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get()) interactor->MoveToCheckpoint();
    // Shown only once the physics has the new position; the body stays kinematic until then.
    co_await engine::NextPhysicsStep{};
    TogglePlayer(true);
}

void DangerZoneDetector::Revive() {
    TogglePlayer(true);
}

void DangerZoneDetector::TogglePlayer(bool active) {
    _isAlive = active;
    if (engine::GameObject* model = CurrentBikeObject()) model->SetActive(active);
    BikeController* controller = _bikeController.Get();
    if (controller) controller->SetEnabled(active);
    engine::Rigidbody* body = controller ? controller->Rigidbody() : nullptr;
    // Without a controller, or when it has no body, the body on this object is used.
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (body) body->SetIsKinematic(!active);
}

engine::GameObject* DangerZoneDetector::CurrentBikeObject() const {
    const SkinChangeController* skins = _skinChangeController.Get();
    const BikeSkinComponent* bike = skins ? skins->CurrentBike() : nullptr;
    return bike ? bike->GetGameObject() : nullptr;
}

void DangerZoneDetector::Start() {
    if (ServiceLocator::HasService<IAdManager>()) _adManager = &ServiceLocator::GetService<IAdManager>();
    if (ServiceLocator::HasService<IRemoteConfig>()) {
        _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
        // A config that is ready is read at once, one that is still loading when Loaded is raised.
        if (_remoteConfig->IsLoaded())
            ReadRemoteConfig();
        else
            _remoteConfig->Loaded.Add(this, &DangerZoneDetector::ReadRemoteConfig);
    }
}

void DangerZoneDetector::ReadRemoteConfig() {
    // Read for the interstitial rule; it does not change play.
    _showAd = _remoteConfig->GetBool(kShowAdKey);
}

void DangerZoneDetector::Update() {
    // The limit itself is survivable: with the default of -10, a rider at exactly -10 lives and
    // one below it dies.
    if (_isAlive && IsEnabled() && GetTransform()->GetPosition().y < _deadCoordinateY) Death(DeathReason::Fell);
}

}  // namespace game
