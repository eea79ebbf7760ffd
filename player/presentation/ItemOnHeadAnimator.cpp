/*
 * Moves a worn item between its rest position and a raised one, starting a tween only when the
 * animator's grounded state changes.
 */
#include "player/presentation/ItemOnHeadAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(ItemOnHeadAnimator, FW_FIELD(_animator))

namespace {

constexpr float kLift = 0.2f;  // metres, in the head's space

}  // namespace

void ItemOnHeadAnimator::Start() {
    // The rest position that both tweens are measured from, so repeated jumps do not add up.
    _initPos = GetTransform()->GetLocalPosition();
}

void ItemOnHeadAnimator::Update() {
    const engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const bool grounded = animator->GetBool(IS_GROUNDED);
    engine::Transform* self = GetTransform();
    if (!isJump && !grounded) {
        isJump = true;
        _move->Kill();
        _move = engine::DOLocalMoveY(self, _initPos.y + kLift, 0.4f)
                    .SetDelay(0.1f)
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLink(GetGameObject());
    } else if (isJump && grounded) {
        isJump = false;
        // A landing within the 0.1 s delay stops the lift before it has moved the item.
        _move->Kill();
        _move = engine::DOLocalMove(self, _initPos, 0.2f).SetEase(engine::Ease::InQuad).SetLink(GetGameObject());
    }
}

}  // namespace game
