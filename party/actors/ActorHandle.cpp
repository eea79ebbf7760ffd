#include "party/actors/ActorHandle.h"

#include "player/bike/BikeController.h"

namespace game {

ActorHandle::ActorHandle(engine::GameObject* sceneObject) : _sceneObject(sceneObject) {
    if (!sceneObject) return;
    _transform = sceneObject->GetTransform();
    _rigidbody = sceneObject->GetComponent<engine::Rigidbody>();
    _bikeController = sceneObject->GetComponent<game::BikeController>();
}

game::BikeController* ActorHandle::BikeController() const {
    return _bikeController.Get();
}

}  // namespace game
