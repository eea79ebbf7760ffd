/*
 * Plays a fade in and out on an image each time the detector reports a death, keeping the running
 * sequence so that the next death can replace it.
 */
#include "player/life/HitVignette.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(HitVignette, FW_FIELD(_vignetteAlpha), FW_FIELD(_animationDuration), FW_FIELD(_image),
                      FW_FIELD(_detector))

void HitVignette::Start() {
    if (DangerZoneDetector* detector = _detector.Get()) detector->onDied.Add(this, &HitVignette::OnDied);
}

// With the built-in values a flash takes 0.15 s up to alpha 0.4 and 0.15 s back.
void HitVignette::OnDied() {
    engine::Image* image = _image.Get();
    if (!image) return;
    // A death during a flash starts it over from where it is.
    _flash->Kill();
    *_flash = engine::DOTween::Sequence()
                  .Append(engine::DOFade(image, _vignetteAlpha, _animationDuration))
                  .Append(engine::DOFade(image, 0.0f, _animationDuration))
                  .SetLink(GetGameObject());
}

}  // namespace game
