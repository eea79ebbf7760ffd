/*
 * Registers the stats asset's fields by name, so content can set them over the class defaults.
 */
#include "player/stats/BikeStatsConfig.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(BikeStatsConfig, FW_FIELD(maxSpeed), FW_FIELD(acceleration), FW_FIELD(jumpHeight),
                  FW_FIELD(accelerationFactorFromDot), FW_FIELD(maxAccelerationForceFactorFromDot))

}  // namespace game
