/*
 * Looks up a rider's parts in one pass over its object, then resolves the stored references again
 * on each accessor call, so a part destroyed later reads as null.
 */
#include "party/actors/ActorHandle.h"

#include "party/bots/BotAI.h"
#include "player/bike/BikeController.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

ActorHandle::ActorHandle(engine::GameObject* sceneObject) : _sceneObject(sceneObject) {
    // Without an object the references keep their empty defaults, so the accessors return null.
    if (!sceneObject) return;
    _transform = sceneObject->GetTransform();
    _rigidbody = sceneObject->GetComponent<engine::Rigidbody>();
    _bikeController = sceneObject->GetComponent<game::BikeController>();
    _dangerZoneDetector = sceneObject->GetComponent<game::DangerZoneDetector>();
    _botAI = sceneObject->GetComponent<game::BotAI>();
}

game::BikeController* ActorHandle::BikeController() const {
    return _bikeController.Get();
}

game::DangerZoneDetector* ActorHandle::DangerZoneDetector() const {
    return _dangerZoneDetector.Get();
}

game::BotAI* ActorHandle::BotAI() const {
    return _botAI.Get();
}

}  // namespace game
