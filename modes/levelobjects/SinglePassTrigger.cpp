/*
 * Turns collider contacts into runner passages: the count is updated first, and its answer decides
 * whether the subclass hook runs, so extra colliders pass silently.
 */
#include "modes/levelobjects/SinglePassTrigger.h"

#include "modes/levelobjects/RunnerLookup.h"

namespace game {

void SinglePassTrigger::OnTriggerEnter(engine::Collider& other) {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (runner && _overlaps.Enter(runner)) OnCharacterEnter(runner);
}

void SinglePassTrigger::OnTriggerExit(engine::Collider& other) {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (runner && _overlaps.Exit(runner)) OnCharacterExit(runner);
}

}  // namespace game
