/*
 * One endless tween is built in Start, and after that the enable and disable callbacks just resume
 * and pause it, so a re-enabled object goes on from the angle where it stopped.
 */
#include "framework/uianim/RotateAroundAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(RotateAroundAnimation, FW_FIELD(_axis), FW_FIELD(_fullTurnaroundTime), FW_FIELD(_endAngle),
                      FW_FIELD(_ignoreTimeScale))

void RotateAroundAnimation::Start() {
    _tweener =
        engine::DOLocalRotate(GetTransform(), _axis * _endAngle, _fullTurnaroundTime, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1)
            .SetLink(GetGameObject())
            .SetUpdate(_ignoreTimeScale);
}

void RotateAroundAnimation::OnEnable() {
    // The first OnEnable comes before Start, while the tween is still the empty initial one; the
    // IsActive test keeps that call from playing it.
    if (_tweener->IsActive() && !_tweener->IsPlaying()) _tweener->Play();
}

void RotateAroundAnimation::OnDisable() {
    if (_tweener->IsActive() && _tweener->IsPlaying()) _tweener->Pause();
}

}  // namespace game
