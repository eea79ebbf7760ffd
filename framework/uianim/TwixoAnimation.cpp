/*
 * Each call starts its own two-step sequence from the object's current scale and keeps no handle
 * to it; the link to the object ends it early if the object is destroyed.
 */
#include "framework/uianim/TwixoAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(TwixoAnimation, FW_METHOD(OnePulse))

namespace {
constexpr float kHalfPulse = 0.1f;
}  // namespace

void TwixoAnimation::OnePulse(float endValue) {
    engine::Transform* t = GetTransform();
    engine::DOTween::Sequence()
        .Append(engine::DOScale(t, endValue, kHalfPulse))
        .Append(engine::DOScale(t, 1.0f, kHalfPulse))
        .SetLink(GetGameObject());
}

}  // namespace game
