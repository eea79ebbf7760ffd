/*
 * Follows the scale's index event, moving the glow and pulsing the matching text. The lit glow is
 * remembered, so a change switches off one image instead of the whole list. Start subscribes and
 * OnDestroy unsubscribes, and nothing lights before the first change.
 */
#include "modes/winscreen/MultipliersView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(MultipliersView, FW_FIELD(_multipliersTexts), FW_FIELD(_glows), FW_FIELD(_rewardScale))

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.15f;
}  // namespace

void MultipliersView::Start() {
    RewardScale* scale = _rewardScale.Get();
    if (!scale) return;
    if (int(_glows.size()) > scale->MultiplierCount()) engine::Debug::LogWarning(TOO_FEW_MULTIPLIERS);
    scale->onCurrentMultiplierIndexChanged.Add(this, &MultipliersView::OnIndexChanged);
}

void MultipliersView::OnDestroy() {
    _pulseSequence->Kill();
    if (RewardScale* scale = _rewardScale.Get())
        scale->onCurrentMultiplierIndexChanged.Remove(this, &MultipliersView::OnIndexChanged);
}

void MultipliersView::OnIndexChanged() {
    const RewardScale* scale = _rewardScale.Get();
    if (!scale) return;
    // A negative index becomes a huge unsigned one, so the two bounds checks below reject it as
    // well.
    const size_t index = size_t(scale->CurrentMultiplierIndex());
    if (engine::Image* last = _lastGlow.Get()) last->SetEnabled(false);
    _lastGlow = nullptr;
    if (index < _glows.size())
        if (engine::Image* glow = _glows[index].Get()) {
            glow->SetEnabled(true);
            _lastGlow = glow;
        }
    if (index >= _multipliersTexts.size()) return;
    engine::Text* text = _multipliersTexts[index].Get();
    if (!text) return;
    // Killed with completion, so the previous text ends at scale 1 instead of staying enlarged
    // when the needle moves on within the 0.3 seconds.
    _pulseSequence->Kill(true);
    engine::Transform* t = text->GetTransform();
    _pulseSequence = engine::DOTween::Sequence()
                         .Append(engine::DOScale(t, kPulseScale, kPulseSeconds))
                         .Append(engine::DOScale(t, 1.0f, kPulseSeconds))
                         .SetLink(GetGameObject());
}

}  // namespace game
