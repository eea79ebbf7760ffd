#include "player/stats/BikeStatsConfig.h"

namespace game {

FW_REGISTER_ASSET(BikeStatsConfig, FW_FIELD(maxSpeed), FW_FIELD(acceleration), FW_FIELD(jumpHeight),
                  FW_FIELD(accelerationFactorFromDot), FW_FIELD(maxAccelerationForceFactorFromDot))

}  // namespace game
