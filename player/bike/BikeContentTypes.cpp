/*
 * Names six component types in one templated registry call, which ties their registrations to this
 * function; another type that only content names has to join the list.
 */
#include "player/bike/BikeContentTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "player/bike/BikeController.h"
#include "player/bike/BikeFollowCamera.h"
#include "player/bike/BikeRunReport.h"
#include "player/bike/BikeStatsComponent.h"
#include "player/bike/CenterOfMassSetter.h"
#include "player/bike/Wheel.h"

namespace game {

void BikeContentTypes::Link() {
    engine::ComponentRegistry::Link<BikeController, Wheel, BikeStatsComponent, CenterOfMassSetter, BikeFollowCamera,
                                    BikeRunReport>();
}

}  // namespace game
