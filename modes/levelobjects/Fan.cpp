/*
 * Pushes the runners that the trigger callbacks have put in the overlap list. FixedUpdate walks
 * that list, first removing entries whose runner is gone or inactive, since those may leave
 * without an exit event.
 */
#include "modes/levelobjects/Fan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Fan, FW_FIELD(_fanForce), FW_FIELD(_disableFloating))

void Fan::OnTriggerEnter(engine::Collider& other) {
    if (BikeController* runner = RunnerLookup::FindRunner(other)) _bikeControllers.Enter(runner);
}

void Fan::OnTriggerExit(engine::Collider& other) {
    if (BikeController* runner = RunnerLookup::FindRunner(other)) _bikeControllers.Exit(runner);
}

void Fan::FixedUpdate() {
    const engine::Vector3 force = GetTransform()->GetForward() * _fanForce;
    const auto& entries = _bikeControllers.Entries();
    // Goes backwards, so removing an entry cannot make the loop skip one still to come.
    for (size_t i = entries.size(); i-- > 0;) {
        BikeController* runner = entries[i].runner.Get();
        if (!runner || !runner->GetGameObject()->IsActiveInHierarchy()) {
            _bikeControllers.RemoveAt(i);
            continue;
        }
        runner->ApplyExternalForce(_disableFloating, force, engine::ForceMode::Force, false);
    }
}

}  // namespace game
