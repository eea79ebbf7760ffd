/*
 * Start launches a routine that waits once and then hands over to a looping sequence, so the delay
 * is not repeated with each chop.
 */
#include "framework/uianim/KnifeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(KnifeAnimation, FW_FIELD(_delay), FW_FIELD(_highAngle), FW_FIELD(_duration))

void KnifeAnimation::Start() {
    StartRoutine(Chop());
}

engine::Routine KnifeAnimation::Chop() {
    co_await engine::WaitForSeconds(_delay);
    engine::Transform* t = GetTransform();
    // Read after the wait, so a turn made during the delay counts as the resting angle.
    const engine::Vector3 rest = t->GetLocalEulerAngles();
    // The four steps add up to 28/15 of `_duration`: 1.5 s gives 1.5 + 0.5 + 0.3 + 0.5 = 2.8 s.
    engine::DOTween::Sequence()
        .Append(engine::DOLocalRotate(t, rest + engine::Vector3(0, 0, _highAngle), _duration))
        .AppendInterval(_duration / 3)
        .Append(engine::DOLocalRotate(t, rest, _duration / 5).SetEase(engine::Ease::InCubic))
        .AppendInterval(_duration / 3)
        .SetLink(GetGameObject())
        .SetLoops(-1);
}

}  // namespace game
