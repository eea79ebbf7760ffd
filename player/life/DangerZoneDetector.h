#pragma once
// The life state of a rider, on the player object and on every bot (with the player-only parts off): alive or
// dead and why. It kills the rider when it falls below a height limit or when something calls Die, and brings it
// back at its checkpoint (Alive) or where it lies (Revive). It never respawns by itself: the death screen decides.
//
// Dead means: bike model hidden, controller off, body kinematic. A respawn moves the body while it is still
// kinematic and shows the rider only after the physics has taken the new position.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "player/bike/BikeController.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DeathReason.h"

namespace game {

class IAdManager;
class IRemoteConfig;
class SkinChangeController;

class DangerZoneDetector : public engine::Component {
    ENGINE_COMPONENT(DangerZoneDetector)

public:
    /// Raised after every death, once the rider is hidden.
    engine::Event<> onDied;

    ///@name Deaths (the cause is recorded first)
    /// Death with no particular cause.
    void Die();
    /// Death by a danger zone; zones call it only while the rider is alive.
    void DieFromDangerZone();

    ///@name Coming back
    /// Respawns at the checkpoint: waits while this component is disabled, moves the body to the checkpoint,
    /// waits for the next physics step, then shows the rider alive.
    void Alive();
    /// Shows the rider alive where it lies, at once.
    void Revive();
    /// Alive (or dead): bike model shown (hidden), controller on (off), body dynamic (kinematic).
    void TogglePlayer(bool active);

    ///@name State
    bool isAlive() const { return _isAlive; }
    DeathReason LastDeathReason() const { return _lastDeathReason; }

    ///@name Lifecycle
    /// Takes the services.
    void Start() override;
    /// The fall check, while alive and enabled.
    void Update() override;

private:
    void Death(DeathReason reason);
    engine::Routine MoveToCheckpointWithDelay();
    void ReadRemoteConfig();
    /// The scene object of the bike model a death hides: the skin controller's current bike.
    engine::GameObject* CurrentBikeObject() const;

    bool _isPlayer = false;
    float _deadCoordinateY = -10;
    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<BikeController> _bikeController;
    engine::Ref<SkinChangeController> _skinChangeController;
    IAdManager* _adManager = nullptr;  // services live for the whole run
    IRemoteConfig* _remoteConfig = nullptr;
    bool _showAd = false;
    bool _isAlive = true;
    DeathReason _lastDeathReason = DeathReason::None;
};

}  // namespace game
