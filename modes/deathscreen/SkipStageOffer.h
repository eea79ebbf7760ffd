#pragma once
// The skip offer that pops up on every fifth death since the last checkpoint (5, 10, 15 ...) and hides itself after
// `_hideDelay` seconds or at the next checkpoint. Its button is bound in the scene (a rewarded skip).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointInteractor;
class DangerZoneDetector;
class Skiper;

class SkipStageOffer : public engine::Component {
    ENGINE_COMPONENT(SkipStageOffer)

public:
    static constexpr int ATTEMP = 5;

    void Start() override;
    void OnDestroy() override;

private:
    void IncreaceCounter();
    void ResetCounter(int checkpointNumber);
    void Show();
    void Hide();
    engine::Routine HideAfterDelay();

    engine::Ref<engine::CanvasGroup> _offerView;
    float _hideDelay = 5;
    engine::Ref<DangerZoneDetector> _dangerZoneDetector;
    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<Skiper> _skiper;
    int _deathOnStageCounter = 0;
    // The running fade: a new one replaces it, so a late hide never deactivates a fresh offer.
    RuntimeOnly<engine::Tween> _fade;
};

/// Marks the offer's panel in the scene.
class SkipStageOfferView : public engine::Component {
    ENGINE_COMPONENT(SkipStageOfferView)
};

}  // namespace game
