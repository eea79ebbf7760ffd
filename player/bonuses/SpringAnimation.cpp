/*
 * Animates the coil's height from two triggers, the bike's jump event and a landing check in each
 * frame. They share one flag: a jump clears it, which lets the next landing squash the coil, and
 * the squash sets it, so a bike staying on the ground does not restart the tween.
 */
#include "player/bonuses/SpringAnimation.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(SpringAnimation, FW_FIELD(_bikeController), FW_FIELD(_tensionScale), FW_FIELD(_normalScale),
                      FW_FIELD(_compressionScale))

void SpringAnimation::Start() {
    if (BikeController* bike = _bikeController.Get()) bike->onJump.Add(this, &SpringAnimation::Tension);
}

void SpringAnimation::Update() {
    const BikeController* bike = _bikeController.Get();
    if (!bike || *_isCompressed || !bike->Floating() || !bike->IsGrounded()) return;
    KillTweens();
    _compressionTween =
        engine::DOScaleY(GetTransform(), _compressionScale, COMPRESSION_DURATION).SetLink(GetGameObject());
    _isCompressed = true;
}

void SpringAnimation::Tension() {
    KillTweens();
    engine::Sequence sequence = engine::DOTween::Sequence();
    sequence.Append(engine::DOScaleY(GetTransform(), _tensionScale, TENSION_DURATION))
        .Append(engine::DOScaleY(GetTransform(), _normalScale, RELEASE_DURATION))
        .SetLink(GetGameObject());
    _tensionSequence = sequence;
    _isCompressed = false;
}

// Both animations write the same height scale, so each stops whatever is running before it starts
// its own.
void SpringAnimation::KillTweens() {
    _compressionTween->Kill();
    _tensionSequence->Kill();
}

}  // namespace game
