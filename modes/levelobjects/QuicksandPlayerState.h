#pragma once
// What quicksand remembers of one runner while it is in the sand: the bike, its life state, the wheels it switched
// off (a wheel's ride spring would hold the bike up on the sand) and the sand's surface height when it came in.
// Reset gives the bike back as it was: neutral speed and jump, wheels on.
#include <vector>

#include "engine/core/Object.h"
#include "player/bike/BikeController.h"
#include "player/bike/Wheel.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class QuicksandPlayerState {
public:
    engine::Ref<BikeController> Bike;
    engine::Ref<game::DangerZoneDetector> DangerZoneDetector;
    std::vector<engine::Ref<Wheel>> Wheels;
    float SurfaceY = 0;

    /// Takes the runner's parts (the wheels list is copied once, here).
    void Initialize(BikeController* bike, game::DangerZoneDetector* dangerZoneDetector,
                    const std::vector<Wheel*>& wheels, float surfaceY);
    /// Switches every wheel that still exists on or off.
    void SetWheelsEnabled(bool enabled);
    /// Multipliers back to 1, wheels on, references dropped.
    void Reset();
};

}  // namespace game
