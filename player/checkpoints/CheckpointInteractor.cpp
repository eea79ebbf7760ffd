/*
 * Keeps one current checkpoint and turns it into a pose for the bike. Entering a checkpoint only
 * changes the current one, while Setup and SkipCheckpoint choose it through the manager and then
 * move the bike with MoveToCheckpoint. With none current, that move uses the initial pose, which
 * Start records or SetInitialPoint supplies.
 */
#include "player/checkpoints/CheckpointInteractor.h"

#include "engine/core/Transform.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(CheckpointInteractor, FW_FIELD(_rigidbody), FW_FIELD(_checkpointsManager))

namespace {
constexpr const char* kShowAdKey = "inter_ad_on_checkpoint";
}

void CheckpointInteractor::NewCheckpoint(Checkpoint& checkpoint) {
    _currentCheckpoint = &checkpoint;
    // Raised after the change, so listeners already see the new checkpoint as current.
    onNewCheckpoint.Invoke(checkpoint.Number());
}

void CheckpointInteractor::SkipCheckpoint() {
    // Raised first, so listeners can still read the checkpoint being left.
    onBeforeSkip.Invoke();
    const int next = CurrentCheckpointNumber() + 1;
    CheckpointsManager* manager = _checkpointsManager.Get();
    // Past the last checkpoint this becomes null, and the move below goes to the initial pose.
    _currentCheckpoint = manager ? manager->GetChecpoint(next) : nullptr;
    MoveToCheckpoint();
}

void CheckpointInteractor::Setup(int checkpointNumber) {
    CheckpointsManager* manager = _checkpointsManager.Get();
    Checkpoint* checkpoint = manager ? manager->GetChecpoint(checkpointNumber) : nullptr;
    if (!checkpoint && manager) checkpoint = manager->LastCheckpoint();
    _currentCheckpoint = checkpoint;
    // A checkpoint can only have come from the manager, so the manager is not null here.
    if (checkpoint) manager->UpdateProgress(checkpoint->Number());
    MoveToCheckpoint();
}

void CheckpointInteractor::MoveToCheckpoint() {
    engine::Vector3 position = _initialPos;
    engine::Quaternion rotation = _initialRot;
    if (Checkpoint* checkpoint = _currentCheckpoint.Get()) {
        position = checkpoint->GetTransform()->GetPosition();
        rotation = checkpoint->GetTransform()->GetRotation();
    }
    // A set body is moved directly, and only its pose is written; the transform is the fallback.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    } else {
        GetTransform()->SetPositionAndRotation(position, rotation);
    }
}

void CheckpointInteractor::SetInitialPoint(const engine::Vector3& position, const engine::Quaternion& rotation) {
    _initialPos = position;
    _initialRot = rotation;
}

int CheckpointInteractor::CurrentCheckpointNumber() const {
    const Checkpoint* checkpoint = _currentCheckpoint.Get();
    // Zero for none lets SkipCheckpoint count on to checkpoint 1.
    return checkpoint ? checkpoint->Number() : 0;
}

void CheckpointInteractor::Start() {
    if (ServiceLocator::HasService<IAdManager>()) _adManager = &ServiceLocator::GetService<IAdManager>();
    if (ServiceLocator::HasService<IRemoteConfig>()) {
        _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
        // The config may finish loading later, in which case its event triggers the read.
        if (_remoteConfig->IsLoaded())
            ReadRemoteConfig();
        else
            _remoteConfig->Loaded.Add(this, &CheckpointInteractor::ReadRemoteConfig);
    }
    if (_initialPos == engine::Vector3::zero()) {
        _initialPos = GetTransform()->GetPosition();
        _initialRot = GetTransform()->GetRotation();
    }
}

void CheckpointInteractor::ReadRemoteConfig() {
    // Read for the interstitial rule; it does not change play.
    _showAd = _remoteConfig->GetBool(kShowAdKey);
}

}  // namespace game
