#pragma once
// Turns the needle of a RewardScale every frame: +90° about Z at needle value 0, down to -90° at 1.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modes/winscreen/RewardScale.h"

namespace game {

class NeedleView : public engine::Component {
    ENGINE_COMPONENT(NeedleView)

public:
    /// Degrees about Z for a needle value, clamped to 0..1: 90 - 180 × value.
    static float MapZeroToOneTo90ToMinus90(float value);

    void Update() override;

private:
    engine::Ref<engine::RectTransform> _needlePivot;
    engine::Ref<RewardScale> _rewardScale;
};

}  // namespace game
