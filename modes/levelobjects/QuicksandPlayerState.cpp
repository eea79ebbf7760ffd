/*
 * Holds references to one runner's parts and puts the runner back to normal on Reset. Initialize
 * only records them; the caller switches the wheels off itself.
 */
#include "modes/levelobjects/QuicksandPlayerState.h"

namespace game {

void QuicksandPlayerState::Initialize(BikeController* bike, game::DangerZoneDetector* dangerZoneDetector,
                                      const std::vector<Wheel*>& wheels, float surfaceY) {
    Bike = engine::Ref<BikeController>(bike);
    DangerZoneDetector = engine::Ref<game::DangerZoneDetector>(dangerZoneDetector);
    Wheels.clear();
    for (Wheel* wheel : wheels)
        Wheels.emplace_back(wheel);
    SurfaceY = surfaceY;
}

void QuicksandPlayerState::SetWheelsEnabled(bool enabled) {
    // A wheel destroyed in the meantime gives null from its reference and is skipped.
    for (const engine::Ref<Wheel>& wheel : Wheels)
        if (Wheel* w = wheel.Get()) w->SetEnabled(enabled);
}

void QuicksandPlayerState::Reset() {
    if (BikeController* bike = Bike.Get()) bike->ResetMultipliers();
    // Must come before the list is cleared, since the wheels are reached only through it.
    SetWheelsEnabled(true);
    Bike = {};
    DangerZoneDetector = {};
    Wheels.clear();
}

}  // namespace game
