#pragma once
// The win screen's multiplier scale: a needle value swings 0 → 1 → 0 without end (a sine ease each way, one way
// taking `_periodTime` seconds) and picks the multiplier under it, the scale cut into equal slices. Stop freezes
// the current multiplier. The sweep is bound to the component's object and starts on its first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class RewardScale : public engine::Component {
    ENGINE_COMPONENT(RewardScale)

public:
    /// Logged once when the scale has more texts than multipliers.
    static constexpr const char* TOO_FEW_MULTIPLIERS = "[RewardScale] Fewer multipliers than multiplier texts.";

    /// Raised when the needle enters another multiplier's slice.
    engine::Event<> onCurrentMultiplierIndexChanged;

    float NeedleValue() const { return _needleValue; }
    int CurrentMultiplierIndex() const { return _currentMultiplierIndex; }
    /// The multiplier under the needle (1 on a scale without multipliers).
    float CurrentMultiplier() const;
    int MultiplierCount() const { return int(_multipliers.size()); }
    /// Stops the needle and returns the multiplier it stopped on.
    float Stop();

    void Start() override;
    void OnDestroy() override;

private:
    void OnSweepUpdate();

    std::vector<float> _multipliers;
    std::vector<engine::Ref<engine::Text>> _multiplierTexts;
    float _periodTime = 1.2f;
    float _needleValue = 0;
    RuntimeOnly<engine::Sequence> _sequence;
    int _currentMultiplierIndex = 0;
};

}  // namespace game
