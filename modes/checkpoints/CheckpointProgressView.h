#pragma once
// The run's progress on the HUD: a slider and "Progress: 38%". Small changes are skipped: the slider moves only
// when the value differs from the last one it took by the threshold or more, and the text changes only with the
// whole percent.
#include <limits>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointProgressView : public engine::Component {
    ENGINE_COMPONENT(CheckpointProgressView)

public:
    ///@name Texts
    static constexpr const char* PROGRESS_KEY = "Progress";
    static constexpr const char* PROGRESS_FORMAT = "{0}: {1}%";

    /// Shows progress `progress` (0..1): the slider set, or tweened when `useTween`, and the text.
    void SetProgress(float progress, bool useTween);
    /// `progress` × 100 rounded to the nearest whole percent, a half to the even neighbour.
    static int ToPercent(float progress);

private:
    void SetSlider(float progress, bool useTween);
    void SetText(float progress);

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _text;
    float _tweenDuration = 0.3f;
    float _sliderUpdateThreshold = 0.01f;
    RuntimeOnly<int> _lastDisplayedPercent{std::numeric_limits<int>::min()};
    RuntimeOnly<float> _lastSliderProgress{std::numeric_limits<float>::quiet_NaN()};
    RuntimeOnly<engine::Tween> _sliderTween;
};

}  // namespace game
