#include "player/presentation/BikeAnimation.h"

#include "engine/core/Errors.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(BikeAnimation, FW_FIELD(_crank), FW_FIELD(_lPedal), FW_FIELD(_rPedal), FW_FIELD(_handlebar),
                      FW_FIELD(_backWheel), FW_FIELD(_frontWheel), FW_FIELD(_wheels), FW_FIELD(_bicycleTransform),
                      FW_FIELD(_pedalingSpeed), FW_FIELD(_maxSteerAngle), FW_FIELD(_turnSmoothing),
                      FW_FIELD(_leanSmoothing), FW_FIELD(_maxLayingAngle), FW_FIELD(_speedFactorFromMaxSpeedPercentage))

void BikeAnimation::Initialize(BikeController* bikeController) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    _bikeController = bikeController;
}

}  // namespace game
