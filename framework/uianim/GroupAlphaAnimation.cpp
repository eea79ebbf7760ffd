/*
 * Each call starts a separate tween towards the clamped target, so 1.5 fades to 1.
 */
#include "framework/uianim/GroupAlphaAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(GroupAlphaAnimation, FW_FIELD(_group), FW_FIELD(_duration), FW_METHOD(Fade))

void GroupAlphaAnimation::Fade(float amount) {
    engine::CanvasGroup* group = _group.Get();
    if (!group) return;
    // Linked to the group's object and not this one, as the two may differ.
    engine::DOFade(group, engine::Mathf::Clamp(amount, 0.0f, 1.0f), _duration).SetLink(group->GetGameObject());
}

}  // namespace game
