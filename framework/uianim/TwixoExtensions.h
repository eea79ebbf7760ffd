#pragma once
// Tween shortcuts the engine's tweening library does not have.
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class TwixoExtensions {
public:
    TwixoExtensions() = delete;

    /// Tweens the weight of blend shape `index` of `renderer` from its current value to `endValue` over
    /// `duration` seconds. The tween targets the renderer (it dies with it) and is returned for easing and
    /// sequencing, as the trampoline's bounce does.
    static engine::Tween DOMoveBlendShape(engine::SkinnedMeshRenderer* renderer, int index, float endValue,
                                          float duration);
};

}  // namespace game
