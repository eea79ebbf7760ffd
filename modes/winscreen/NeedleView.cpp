/*
 * Polls the scale's needle value each frame and writes it as the pivot's rotation, keeping no
 * state and skipping the frame when either reference is missing.
 */
#include "modes/winscreen/NeedleView.h"

#include <algorithm>

namespace game {

FW_REGISTER_COMPONENT(NeedleView, FW_FIELD(_needlePivot), FW_FIELD(_rewardScale))

float NeedleView::MapZeroToOneTo90ToMinus90(float value) {
    // 0.25 gives 45 degrees and 0.5 gives 0; a value of 1.2 stays at -90.
    return 90.0f - 180.0f * std::clamp(value, 0.0f, 1.0f);
}

void NeedleView::Update() {
    const RewardScale* scale = _rewardScale.Get();
    engine::RectTransform* pivot = _needlePivot.Get();
    if (scale && pivot)
        pivot->SetLocalEulerAngles(engine::Vector3(0, 0, MapZeroToOneTo90ToMinus90(scale->NeedleValue())));
}

}  // namespace game
