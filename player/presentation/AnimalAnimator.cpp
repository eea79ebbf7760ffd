#include "player/presentation/AnimalAnimator.h"

#include "engine/core/Errors.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(AnimalAnimator, FW_FIELD(_animator))

void AnimalAnimator::Initialize(BikeController* bikeController) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    _bikeController = bikeController;
}

}  // namespace game
