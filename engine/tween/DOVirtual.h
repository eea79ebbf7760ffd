#pragma once
// Tweens without a target: a delayed call and a virtual float handed to a callback.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class DOVirtual {
public:
    DOVirtual() = delete;

    /// Calls `callback` after `delay` seconds, on unscaled time unless `ignoreTimeScale` is false. The handle can
    /// be linked, given an id and killed like any tween.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    /// Tweens a float from `from` to `to` over `duration` seconds, handing each value to `onVirtualUpdate`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
};

}  // namespace engine
