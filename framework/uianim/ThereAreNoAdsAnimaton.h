#pragma once
// The toast that tells the player no ad is ready: it rises into place while fading in, stays for a second, and
// rises on out while fading away. The win screen's multiplier button plays it when a rewarded ad is not loaded.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class ThereAreNoAdsAnimaton : public engine::Component {
    ENGINE_COMPONENT(ThereAreNoAdsAnimaton)
public:
    /// Shows the toast from the beginning; a toast still showing first jumps to its end.
    void Play();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
