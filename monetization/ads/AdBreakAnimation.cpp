/*
 * Plays the overlay's entrance each time the object is enabled and kills its tweens when it is
 * disabled. Awake records where the text and the timer belong, and OnEnable uses those places as
 * slide targets, so Awake must have run first.
 */
#include "monetization/ads/AdBreakAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(AdBreakAnimation, FW_FIELD(_image), FW_FIELD(_text), FW_FIELD(_coffeeImage), FW_FIELD(_timer),
                      FW_FIELD(_duration))

namespace {
constexpr float kBackdropAlpha = 0.7f;
}  // namespace

void AdBreakAnimation::Awake() {
    // Read once, before OnEnable moves the rect; reading it on a later enable could pick up a
    // half-finished slide.
    if (engine::RectTransform* text = _text.Get()) *_textInitPos = text->GetAnchoredPosition();
    if (engine::RectTransform* timer = _timer.Get()) *_timerInitPos = timer->GetAnchoredPosition();
}

void AdBreakAnimation::OnEnable() {
    const engine::GameObject* link = GetGameObject();
    if (engine::Image* image = _image.Get()) {
        image->SetColor(engine::Color(0, 0, 0, 0));
        // SetUpdate(true) runs the tween on unscaled time, so it still moves at time scale 0.
        engine::DOFade(image, kBackdropAlpha, _duration).SetUpdate(true).SetLink(link);
    }
    auto slideIn = [&](engine::RectTransform* rect, engine::Vector2 place) {
        if (!rect) return;
        rect->SetAnchoredPosition(-place);
        engine::DOAnchorPosY(rect, place.y, _duration).SetUpdate(true).SetLink(link);
    };
    slideIn(_text.Get(), *_textInitPos);
    slideIn(_timer.Get(), *_timerInitPos);
    if (engine::RectTransform* coffee = _coffeeImage.Get()) {
        coffee->SetLocalScale(engine::Vector3(0, 0, 0));
        engine::DOScale(coffee, 1.0f, _duration).SetUpdate(true).SetLink(link);
    }
}

void AdBreakAnimation::OnDisable() {
    engine::DOTween::Kill(_image.Get());
    engine::DOTween::Kill(_text.Get());
    engine::DOTween::Kill(_timer.Get());
    // Passed as a Transform, the type the scale tween works on.
    engine::DOTween::Kill(static_cast<engine::Transform*>(_coffeeImage.Get()));
}

}  // namespace game
