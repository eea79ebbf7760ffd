/*
 * Polls the bike's grounded state each frame and passes a change on to the animator of the rider
 * currently shown.
 */
#include "player/presentation/PlayerAnimator.h"

#include "engine/anim/Animator.h"
#include "player/bike/BikeController.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

FW_REGISTER_COMPONENT(PlayerAnimator, FW_FIELD(_skinChangeController), FW_FIELD(_bikeController))

void PlayerAnimator::Update() {
    BikeController* bike = _bikeController.Get();
    if (!bike) return;
    const bool grounded = bike->IsGrounded();
    if (grounded == _isGrounded) return;
    // Stored before the rider is looked up, so a change that comes while there is no rider
    // animator counts as handled and is not sent later.
    _isGrounded = grounded;
    SkinChangeController* skins = _skinChangeController.Get();
    if (engine::Animator* rider = skins ? skins->CurrentPlayerAnimator() : nullptr)
        rider->SetBool(IS_GROUNDED, grounded);
}

}  // namespace game
