/*
 * Builds one endless scale sequence in Awake; enabling restarts it, while disabling pauses it and
 * hands the transform to a separate return tween. Both drive the same scale, so each handover
 * stops one before starting the other.
 */
#include "framework/uianim/PulseAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(PulseAnimation, FW_FIELD(_duration), FW_FIELD(_interval), FW_FIELD(_endValue),
                      FW_FIELD(_ignoreTimeScale))

namespace {
// Below this the way back is not worth a tween.
constexpr float kMinReturnTime = 0.001f;
}  // namespace

void PulseAnimation::Awake() {
    engine::Transform* t = GetTransform();
    _sequence = engine::DOTween::Sequence()
                    .Append(engine::DOScale(t, _endValue, _duration))
                    .Append(engine::DOScale(t, 1.0f, _duration))
                    .AppendInterval(_interval)
                    .SetLink(GetGameObject())
                    .SetLoops(-1)
                    .SetUpdate(_ignoreTimeScale);
}

void PulseAnimation::OnEnable() {
    if (_returnTween->IsActive()) _returnTween->Kill();
    _returnTween = engine::Tween();
    _sequence->Restart(true);
}

void PulseAnimation::OnDisable() {
    // At shutdown the library is gone and the scale no longer matters.
    if (!engine::DOTween::IsAlive()) return;
    if (_sequence->IsActive()) _sequence->Pause();

    engine::Transform* t = GetTransform();
    // Average speed of one leg: an end value of 1.2 over 0.5 s gives 0.4 per second, so a scale of
    // 1.1 returns in 0.25 s. A zero duration or an end value of 1 gives speed 0, which skips the
    // division and resets the scale at once.
    const float speed = _duration > 0 ? std::fabs(_endValue - 1.0f) / _duration : 0.0f;
    const float returnTime = speed > 0 ? std::fabs(t->GetLocalScale().x - 1.0f) / speed : 0.0f;
    if (returnTime > kMinReturnTime)
        _returnTween = engine::DOScale(t, 1.0f, returnTime).SetLink(GetGameObject()).SetUpdate(_ignoreTimeScale);
    else
        t->SetLocalScale(engine::Vector3::one());
}

void PulseAnimation::OnDestroy() {
    _sequence->Kill();
    _returnTween->Kill();
    // Also ends tweens that other code started on this transform.
    engine::DOTween::Kill(GetTransform());
}

}  // namespace game
