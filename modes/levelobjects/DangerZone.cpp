/*
 * A contact that yields no detector is ignored, and the alive check keeps a runner whose several
 * colliders enter together from dying more than once.
 */
#include "modes/levelobjects/DangerZone.h"

#include "modes/levelobjects/RunnerLookup.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

FW_REGISTER_COMPONENT(DangerZone)

void DangerZone::OnTriggerEnter(engine::Collider& other) {
    DangerZoneDetector* detector = RunnerLookup::FindOnRoot<DangerZoneDetector>(other);
    if (detector && detector->isAlive()) detector->DieFromDangerZone();
}

}  // namespace game
