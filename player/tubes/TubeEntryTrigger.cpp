/*
 * Starts a bike's ride through the tube when it touches this trigger, passing on which end the
 * trigger stands for.
 */
#include "player/tubes/TubeEntryTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "party/actors/ActorHandle.h"
#include "player/bike/BikeController.h"
#include "player/tubes/TubeSplineController.h"

namespace game {

FW_REGISTER_COMPONENT(TubeEntryTrigger, FW_FIELD(_tubeController), FW_FIELD(_isStartEntry))

void TubeEntryTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsActiveAndEnabled()) return;
    TubeSplineController* tube = _tubeController.Get();
    if (!tube) return;
    // The collider may sit on a child of the bike, while the controller is looked up on the root.
    engine::GameObject* root = other.GetTransform()->GetRoot()->GetGameObject();
    if (!root->GetComponent<BikeController>()) return;
    const ActorHandle actor(root);
    // Without the second check, a bike leaving through this trigger could be drawn straight back
    // in.
    if (tube->IsActorInTube(actor) || tube->IsActorRecentlyExited(actor)) return;
    tube->StartMovement(actor, _isStartEntry);
}

}  // namespace game
