/*
 * Start builds one endless two-leg rotation sequence, and enabling or disabling the component only
 * resumes or pauses it, so its position is kept.
 */
#include "framework/uianim/RotateAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(RotateAnimation, FW_FIELD(_axis), FW_FIELD(_duration), FW_FIELD(_endAngle), FW_FIELD(_interval),
                      FW_FIELD(_delay), FW_FIELD(_ignoreTimeScale))

void RotateAnimation::Start() {
    engine::Transform* t = GetTransform();
    // The first leg starts from the current rotation, so the object is put at the negative end
    // first. Each loop then ends where the next begins.
    t->SetLocalEulerAngles(_axis * -_endAngle);
    engine::Sequence sequence = engine::DOTween::Sequence();
    if (_delay > 0) sequence.SetDelay(_delay);
    sequence.Append(engine::DOLocalRotate(t, _axis * _endAngle, _duration).SetEase(engine::Ease::InOutSine))
        .Append(engine::DOLocalRotate(t, _axis * -_endAngle, _duration).SetEase(engine::Ease::InOutSine));
    if (_interval > 0) sequence.AppendInterval(_interval);
    _sequence = sequence.SetLoops(-1).SetLink(GetGameObject()).SetUpdate(_ignoreTimeScale);
}

void RotateAnimation::OnEnable() {
    // The first enable comes before Start has built the sequence; the IsActive check skips it.
    if (_sequence->IsActive() && !_sequence->IsPlaying()) _sequence->Play();
}

void RotateAnimation::OnDisable() {
    if (_sequence->IsActive() && _sequence->IsPlaying()) _sequence->Pause();
}

}  // namespace game
