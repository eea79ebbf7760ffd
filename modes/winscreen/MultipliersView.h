#pragma once
// Lights the multiplier under the needle of a RewardScale: on every change the previous glow goes off, the new
// one on, and the new multiplier's text pulses (1.2 and back, 0.15 s each).
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"
#include "modes/winscreen/RewardScale.h"

namespace game {

class MultipliersView : public engine::Component {
    ENGINE_COMPONENT(MultipliersView)

public:
    /// Logged once when the view has more glows than the scale has multipliers.
    static constexpr const char* TOO_FEW_MULTIPLIERS = "[MultipliersView] Fewer multipliers than glows.";

    void Start() override;
    void OnDestroy() override;

private:
    void OnIndexChanged();

    std::vector<engine::Ref<engine::Text>> _multipliersTexts;
    std::vector<engine::Ref<engine::Image>> _glows;
    engine::Ref<RewardScale> _rewardScale;
    RuntimeOnly<engine::Sequence> _pulseSequence;
    engine::Ref<engine::Image> _lastGlow;
};

}  // namespace game
