/*
 * Shows a 0..1 progress on a slider and a text, each with its own memory of the last value taken,
 * so one may change while the other is skipped.
 */
#include "modes/checkpoints/CheckpointProgressView.h"

#include <cmath>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(CheckpointProgressView, FW_FIELD(_slider), FW_FIELD(_text), FW_FIELD(_tweenDuration),
                      FW_FIELD(_sliderUpdateThreshold))

int CheckpointProgressView::ToPercent(float progress) {
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::nearbyint(progress * 100.0f));
}

void CheckpointProgressView::SetProgress(float progress, bool useTween) {
    SetSlider(progress, useTween);
    SetText(progress);
}

void CheckpointProgressView::SetSlider(float progress, bool useTween) {
    // NaN marks that nothing was shown yet, so the first value passes. The comparison is with the
    // last value taken, so small steps add up: after 0.5, 0.505 is skipped but 0.515 is taken.
    if (!std::isnan(*_lastSliderProgress) && std::fabs(*_lastSliderProgress - progress) < _sliderUpdateThreshold)
        return;
    *_lastSliderProgress = progress;
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    // A tween still running would go on pulling the slider toward its old target.
    _sliderTween->Kill();
    if (useTween)
        *_sliderTween = engine::DOValue(slider, progress, _tweenDuration).SetLink(GetGameObject());
    else
        slider->SetValue(progress);
}

void CheckpointProgressView::SetText(float progress) {
    const int percent = ToPercent(progress);
    if (percent == *_lastDisplayedPercent) return;
    *_lastDisplayedPercent = percent;
    if (engine::Text* text = _text.Get())
        text->SetText(engine::Format(PROGRESS_FORMAT, engine::Localization::Get(PROGRESS_KEY), percent));
}

}  // namespace game
