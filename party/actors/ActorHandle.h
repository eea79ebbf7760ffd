#pragma once
// The record of one rider a feature follows, the player or a bot: its root scene object and what that object
// itself carries (looked up on the object only, not on its children), fetched once at construction. Each part
// may be absent; a handle made from no object has none. Two handles are the same rider when their scene objects
// are the same.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class BikeController;
class BotAI;
class DangerZoneDetector;

class ActorHandle {
public:
    ActorHandle() = default;
    explicit ActorHandle(engine::GameObject* sceneObject);

    ///@name What the rider's object carries (null once gone or when absent)
    engine::GameObject* SceneObject() const { return _sceneObject.Get(); }
    engine::Transform* Transform() const { return _transform.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    game::BikeController* BikeController() const;
    game::DangerZoneDetector* DangerZoneDetector() const;
    /// The bot's brain; null for the player.
    game::BotAI* BotAI() const;

    /// Same rider: the same scene object.
    friend bool operator==(const ActorHandle& a, const ActorHandle& b) {
        return a._sceneObject.GetObjectId() == b._sceneObject.GetObjectId();
    }

private:
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<game::BikeController> _bikeController;
    engine::Ref<game::DangerZoneDetector> _dangerZoneDetector;
    engine::Ref<game::BotAI> _botAI;
};

}  // namespace game
