/*
 * Start builds one looping sequence and leaves the rest to the tween engine; the fades are
 * appended, so a full blink takes twice `_duration`.
 */
#include "framework/uianim/AlphaAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(AlphaAnimation, FW_FIELD(_image), FW_FIELD(_duration))

void AlphaAnimation::Start() {
    engine::Image* image = _image.Get();
    // Without an image nothing is started.
    if (!image) return;
    engine::DOTween::Sequence()
        .Append(engine::DOFade(image, 0.0f, _duration))
        .Append(engine::DOFade(image, 1.0f, _duration))
        .SetLoops(-1)
        .SetLink(GetGameObject());
}

}  // namespace game
