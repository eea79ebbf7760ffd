#pragma once
// Offers a way back to the last checkpoint while the player falls: shown once per fall below the checkpoint's
// height less `_heightOffset`, for `_hideDelay` seconds with a countdown, hidden when the player climbs back above
// the threshold. It is armed again when the player is back at checkpoint height or reaches a new checkpoint. Its
// button is bound in the scene (Restarter.TeleportToLastCheckpoint).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointInteractor;
class CheckpointsManager;

class ReturnToCheckpointOffer : public engine::Component {
    ENGINE_COMPONENT(ReturnToCheckpointOffer)

public:
    ///@name Heights (world Y)
    float OfferThresholdY() const { return _lastCheckpointHeight - _heightOffset; }
    float ThresholdY() const { return _lastCheckpointHeight - _heightOffset; }
    float CheckpointY() const { return _lastCheckpointHeight; }
    /// The offer's object is active.
    bool OffeeIsShowing() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateCheckpoint(int number);
    void Show();
    void Hide();
    void SetVisible(bool visible, bool instant);
    void FinishVisibility(bool visible);
    engine::Routine Countdown();
    float PlayerY() const;

    engine::Ref<engine::CanvasGroup> _offerView;
    int _hideDelay = 5;
    float _heightOffset = 3;
    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<engine::Text> _timerText;
    float _lastCheckpointHeight = 0;
    RuntimeOnly<bool> _canOffer{false};
    RuntimeOnly<bool> _isShowing{false};
    RuntimeOnly<engine::RoutineHandle> _hideRoutine;
    RuntimeOnly<engine::Tween> _fadeTween;
};

}  // namespace game
