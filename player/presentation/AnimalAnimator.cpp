/*
 * Copies the bound bike's grounded state and speed percentage into the animator each frame. Until
 * Initialize has bound a bike, or once the bike or animator is gone, Update does nothing.
 */
#include "player/presentation/AnimalAnimator.h"

#include "engine/core/Errors.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(AnimalAnimator, FW_FIELD(_animator))

void AnimalAnimator::Initialize(BikeController* bikeController) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    _bikeController = bikeController;
}

void AnimalAnimator::Update() {
    BikeController* bike = _bikeController.Get();
    engine::Animator* animator = _animator.Get();
    if (!bike || !animator) return;
    animator->SetBool(IS_GROUNDED, bike->IsGrounded());
    animator->SetFloat(MAX_SPEED_PERCENTAGE, bike->MaxHorizontalSpeedPercentage());
}

}  // namespace game
