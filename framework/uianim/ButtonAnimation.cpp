/*
 * Start reads the button's resting look, then loops a sequence of two legs, each pairing a move
 * with a colour change through Join. A full cycle takes twice `_duration`.
 */
#include "framework/uianim/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(ButtonAnimation, FW_FIELD(_buttonTransform), FW_FIELD(_buttonImage), FW_FIELD(_color),
                      FW_FIELD(_duration), FW_FIELD(_offsetY))

void ButtonAnimation::Start() {
    engine::RectTransform* rect = _buttonTransform.Get();
    engine::Image* image = _buttonImage.Get();
    if (!rect || !image) return;
    _initialColor = image->GetColor();
    // The height to return to. The offset is subtracted, so from 50 with an offset of 10 the
    // button dips to 40.
    const float y0 = rect->GetAnchoredPosition().y;
    engine::DOTween::Sequence()
        .Append(engine::DOAnchorPosY(rect, y0 - _offsetY, _duration))
        .Join(engine::DOColor(image, _color, _duration))
        .Append(engine::DOAnchorPosY(rect, y0, _duration).SetEase(engine::Ease::OutCubic))
        .Join(engine::DOColor(image, _initialColor, _duration).SetEase(engine::Ease::OutCubic))
        .SetLoops(-1)
        .SetLink(GetGameObject());
}

}  // namespace game
