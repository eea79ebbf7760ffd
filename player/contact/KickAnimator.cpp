/*
 * Play starts one foot's kick as a tween sequence in two halves, out to the pose for that side and
 * back to zero, and keeps its handle so that a later call for the same foot can find and stop it.
 */
#include "player/contact/KickAnimator.h"

#include "engine/math/Quaternion.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(KickAnimator, FW_FIELD(_leftFoot), FW_FIELD(_rightFoot))

void KickAnimator::Play(bool left) {
    engine::Transform* foot = (left ? _leftFoot : _rightFoot).Get();
    if (!foot) return;
    engine::Sequence& sequence = left ? *_leftSequence : *_rightSequence;
    if (sequence.IsPlaying()) {
        // Start over from rest, so the new kick never begins half-way out.
        foot->SetLocalPosition(engine::Vector3::zero());
        foot->SetLocalRotation(engine::Quaternion::identity());
        sequence.Kill();
    }
    const engine::Vector3 position = left ? LEFT_KICK_POSITION : RIGHT_KICK_POSITION;
    const engine::Vector3 angles = left ? LEFT_KICK_ANGLES : RIGHT_KICK_ANGLES;
    // Each Join runs alongside the Append before it, so position and rotation move together and
    // the kick lasts 0.4 s. The link ends the sequence with the game object.
    sequence = engine::DOTween::Sequence()
                   .Append(engine::DOLocalMove(foot, position, HALF_DURATION))
                   .Join(engine::DOLocalRotate(foot, angles, HALF_DURATION))
                   .Append(engine::DOLocalMove(foot, engine::Vector3::zero(), HALF_DURATION))
                   .Join(engine::DOLocalRotate(foot, engine::Vector3::zero(), HALF_DURATION))
                   .SetLink(GetGameObject());
}

}  // namespace game
