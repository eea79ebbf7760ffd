/*
 * Play resets the group's alpha and the rect's position, then hands both to one sequence that runs
 * for 0.3 + 1 + 0.3 = 1.6 s. Each Join runs beside the Append before it, so fade and movement stay
 * in step.
 */
#include "framework/uianim/ThereAreNoAdsAnimaton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(ThereAreNoAdsAnimaton, FW_FIELD(_canvasGroup), FW_FIELD(_rectTransform), FW_METHOD(Play))

namespace {
constexpr float kFadeTime = 0.3f;
constexpr float kShowTime = 1.0f;
constexpr float kRise = 100.0f;  // from below its place, and on above it
}  // namespace

void ThereAreNoAdsAnimaton::Play() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    if (!group || !rect) return;
    // The old sequence must end before the reset below: left running, it would keep writing the
    // same alpha and position as the new one.
    if (_sequence->IsActive()) _sequence->Complete();
    group->SetAlpha(0);
    rect->SetAnchoredPosition({0, -kRise});
    _sequence = engine::DOTween::Sequence()
                    .Append(engine::DOFade(group, 1.0f, kFadeTime))
                    .Join(engine::DOAnchorPos(rect, engine::Vector2(0, 0), kFadeTime))
                    .AppendInterval(kShowTime)
                    .Append(engine::DOFade(group, 0.0f, kFadeTime))
                    .Join(engine::DOAnchorPos(rect, engine::Vector2(0, kRise), kFadeTime))
                    .SetLink(GetGameObject());
}

}  // namespace game
