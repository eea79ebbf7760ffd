#pragma once
// How a level object recognises a runner (the player or a bot): by the BikeController on the root object of the
// collider that touched it. Every obstacle asks here, so they all agree on who counts.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "player/bike/BikeController.h"

namespace game {

class RunnerLookup {
public:
    /// Names of the layers of the player's colliders; obstacles that leave bots out count only these.
    static constexpr const char* PLAYER_LAYER = "Player";
    static constexpr const char* GHOST_LAYER = "Ghost";

    /// The root object of the collider's hierarchy.
    static engine::GameObject* RootOf(const engine::Collider& other) {
        return other.GetTransform()->GetRoot()->GetGameObject();
    }
    /// The component `T` on the collider's root object, or null (a contact without it is not a runner's).
    template <class T>
    static T* FindOnRoot(const engine::Collider& other) {
        return RootOf(other)->GetComponent<T>();
    }
    /// The runner whose collider this is, or null.
    static BikeController* FindRunner(const engine::Collider& other) { return FindOnRoot<BikeController>(other); }
    /// True when the collider lies on the player's layers ("Player" or "Ghost").
    static bool IsPlayerLayer(const engine::Collider& other);
};

}  // namespace game
