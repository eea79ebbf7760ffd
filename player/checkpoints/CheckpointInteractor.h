#pragma once
// On the player object: the player's current checkpoint, and the respawn pose it stands for. A level's checkpoints
// tell it when the player first enters them (their trigger looks for this component on the entering collider's own
// object, so the player's collider sits on the same object); the death screen, skips and saved progress move the
// current checkpoint and put the bike back on it.
//
// While no checkpoint is current the respawn pose is the initial one: the object's pose on its first frame, unless
// SetInitialPoint gave another before then.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"

namespace game {

class IAdManager;
class IRemoteConfig;

class CheckpointInteractor : public engine::Component {
    ENGINE_COMPONENT(CheckpointInteractor)

public:
    ///@name Events
    /// A checkpoint was reached for the first time; its number.
    engine::Event<int> onNewCheckpoint;
    /// A skip starts.
    engine::Event<> onBeforeSkip;

    ///@name Checkpoints
    /// Called by a checkpoint the player enters for the first time: it becomes current; raises onNewCheckpoint.
    void NewCheckpoint(Checkpoint& checkpoint);
    /// Raises onBeforeSkip, makes the checkpoint after the current one current (1 when none is; none past the
    /// last) without marking it reached, and moves the bike there.
    void SkipCheckpoint();
    /// Restores a saved checkpoint: that number, or the level's last one when the number is out of range, becomes
    /// current; checkpoints up to it are marked reached without animation; the bike moves there. A level without
    /// checkpoints keeps none current and moves the bike to the initial pose. Raises no onNewCheckpoint.
    void Setup(int checkpointNumber);
    /// Teleports the body to the current checkpoint's pose (the initial pose when none), keeping its velocity.
    void MoveToCheckpoint();
    /// Sets the initial pose; before the first frame it replaces the object's own pose.
    void SetInitialPoint(const engine::Vector3& position, const engine::Quaternion& rotation);

    ///@name State
    Checkpoint* CurrentCheckpoint() const { return _currentCheckpoint.Get(); }
    /// The current checkpoint's number, 0 when none.
    int CurrentCheckpointNumber() const;

    ///@name Lifecycle
    /// Takes the services; the object's pose becomes the initial one unless one was set.
    void Start() override;

private:
    void ReadRemoteConfig();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<Checkpoint> _currentCheckpoint;
    engine::Vector3 _initialPos;
    engine::Quaternion _initialRot = engine::Quaternion::identity();
    IAdManager* _adManager = nullptr;  // services live for the whole run
    IRemoteConfig* _remoteConfig = nullptr;
    bool _showAd = false;
};

}  // namespace game
