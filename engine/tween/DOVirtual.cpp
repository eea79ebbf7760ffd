/*
 * Builds target-less tweens from the ordinary tween machinery, so the returned handles behave like
 * those of other tweens.
 */
#include "engine/tween/DOVirtual.h"

#include "engine/tween/DOTween.h"

namespace engine {

Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // With neither plugin nor target there is no value to write; the tween only lets `delay` pass
    // and then completes.
    return TweenManager::Get()
        .CreateTweener(nullptr, nullptr, delay)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(callback));
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    return DOTween::To([from] { return from; },
                       [update = std::move(onVirtualUpdate)](float v) {
                           // Calling an empty std::function would throw, so a missing callback is
                           // skipped.
                           if (update) update(v);
                       },
                       to, duration);
}

}  // namespace engine
