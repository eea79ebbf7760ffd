/*
 * Tweens a needle value between 0 and 1 and turns it into an index into the multiplier list,
 * raising an event only when that index changes. Start builds the looping sequence and its update
 * callback does the mapping. Stop and OnDestroy both kill the sequence, so the index last stored
 * decides what CurrentMultiplier returns.
 */
#include "modes/winscreen/RewardScale.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/DOTween.h"
#include "modes/winscreen/WinScreenTexts.h"

namespace game {

FW_REGISTER_COMPONENT(RewardScale, FW_FIELD(_multipliers), FW_FIELD(_multiplierTexts), FW_FIELD(_periodTime))

float RewardScale::CurrentMultiplier() const {
    // The index starts at 0, so this check is what covers an empty list.
    if (_currentMultiplierIndex < 0 || _currentMultiplierIndex >= int(_multipliers.size())) return 1.0f;
    return _multipliers[size_t(_currentMultiplierIndex)];
}

void RewardScale::Start() {
    if (_multiplierTexts.size() > _multipliers.size()) engine::Debug::LogWarning(TOO_FEW_MULTIPLIERS);
    for (size_t i = 0; i < _multiplierTexts.size() && i < _multipliers.size(); ++i)
        if (engine::Text* text = _multiplierTexts[i].Get()) text->SetText(MultiplierText(_multipliers[i]));
    auto get = [this] { return _needleValue; };
    auto set = [this](float value) { _needleValue = value; };
    _sequence = engine::DOTween::Sequence()
                    .Append(engine::DOTween::To(get, set, 1.0f, _periodTime).SetEase(engine::Ease::InOutSine))
                    .Append(engine::DOTween::To(get, set, 0.0f, _periodTime).SetEase(engine::Ease::InOutSine))
                    .SetLoops(-1)
                    .SetLink(GetGameObject())
                    .OnUpdate([this] { OnSweepUpdate(); });
}

void RewardScale::OnDestroy() {
    _sequence->Kill();
}

void RewardScale::OnSweepUpdate() {
    const int count = int(_multipliers.size());
    if (count == 0) return;
    // With two multipliers, 0.5 gives index 1 and 1.0 gives 2, which the range check drops, so the
    // last slice stays current at the far end.
    const int index = int(std::floor(_needleValue / (1.0f / float(count))));
    if (index == _currentMultiplierIndex || index < 0 || index >= count) return;
    _currentMultiplierIndex = index;
    onCurrentMultiplierIndexChanged.Invoke();
}

float RewardScale::Stop() {
    _sequence->Kill();
    return CurrentMultiplier();
}

}  // namespace game
