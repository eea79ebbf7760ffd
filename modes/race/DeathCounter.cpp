/*
 * Both a restored count and a new death go through Setup, which stores the value before raising
 * the event, so listeners read the new count. The detector subscription lasts from Start to
 * OnDestroy.
 */
#include "modes/race/DeathCounter.h"

namespace game {

FW_REGISTER_COMPONENT(DeathCounter, FW_FIELD(_dangerZoneDetector))

void DeathCounter::Setup(int count) {
    _deathCount = count;
    onCount.Invoke();
}

void DeathCounter::Start() {
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get()) detector->onDied.Add(this, &DeathCounter::OnDied);
}

void DeathCounter::OnDestroy() {
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get()) detector->onDied.Remove(this, &DeathCounter::OnDied);
}

void DeathCounter::OnDied() {
    Setup(_deathCount + 1);
}

}  // namespace game
