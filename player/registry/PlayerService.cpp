/*
 * Registration looks the player's components up once, stores them as weak handles and only then
 * raises the change event, so a listener that queries the service from inside the event already
 * sees the new player. The getters just resolve those handles. Nothing refreshes them, so a
 * component added after registration stays unseen until the object registers again.
 */
#include "player/registry/PlayerService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "player/bike/BikeController.h"
#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

void PlayerService::Initialize() {
    onInitialized.Invoke();
}

void PlayerService::RegisterPlayer(engine::Transform* player) {
    // Null is accepted: the lookups below then yield null, so the earlier player is dropped and
    // listeners are still told.
    engine::GameObject* object = player ? player->GetGameObject() : nullptr;
    _playerTransform = player;
    _bonusInteractorsHolder = object ? object->GetComponentInChildren<game::BonusInteractorsHolder>() : nullptr;
    _rigidbody = object ? object->GetComponent<engine::Rigidbody>() : nullptr;
    _checkpointInteractor = object ? object->GetComponent<game::CheckpointInteractor>() : nullptr;
    _dangerZoneDetector = object ? object->GetComponent<game::DangerZoneDetector>() : nullptr;
    _bikeController = object ? object->GetComponent<game::BikeController>() : nullptr;
    onPlayerChanged.Invoke();
}

engine::Transform* PlayerService::PlayerTransform() const {
    return _playerTransform.Get();
}

engine::Rigidbody* PlayerService::Rigidbody() const {
    return _rigidbody.Get();
}

BonusInteractorsHolder* PlayerService::BonusInteractorsHolder() const {
    return _bonusInteractorsHolder.Get();
}

CheckpointInteractor* PlayerService::CheckpointInteractor() const {
    return _checkpointInteractor.Get();
}

DangerZoneDetector* PlayerService::DangerZoneDetector() const {
    return _dangerZoneDetector.Get();
}

BikeController* PlayerService::BikeController() const {
    return _bikeController.Get();
}

}  // namespace game
