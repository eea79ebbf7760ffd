#pragma once
// Makes its object breathe: a uniform scale up to `_endValue` and back over `_duration` each, then a pause of
// `_interval`, looping for as long as the component lives. When disabled it does not freeze mid-pulse: the scale
// runs back to 1 at the pulse's own speed. Views that want attention (bonus promotion, upgrade buttons) carry it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class PulseAnimation : public engine::Component {
    ENGINE_COMPONENT(PulseAnimation)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _duration = 0;
    float _interval = 0;
    float _endValue = 1;  ///< scale factor at the top of the pulse
    bool _ignoreTimeScale = false;
    RuntimeOnly<engine::Sequence> _sequence;
    RuntimeOnly<engine::Tween> _returnTween;  ///< brings the scale back to 1 after disabling
};

}  // namespace game
