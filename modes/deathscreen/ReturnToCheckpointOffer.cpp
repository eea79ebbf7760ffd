/*
 * Each frame the player's height is compared with the last checkpoint's, and a panel is faded in
 * or out. _canOffer says whether a fall may still raise the offer, and _isShowing holds the wanted
 * state, which changes before the fade ends. Show starts the countdown routine, and either that
 * routine or Hide takes the panel away. Each change of visibility goes through SetVisible, with
 * FinishVisibility settling the panel once the fade is done.
 */
#include "modes/deathscreen/ReturnToCheckpointOffer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "player/checkpoints/CheckpointInteractor.h"

namespace game {

FW_REGISTER_COMPONENT(ReturnToCheckpointOffer, FW_FIELD(_offerView), FW_FIELD(_hideDelay), FW_FIELD(_heightOffset),
                      FW_FIELD(_checkpointInteractor), FW_FIELD(_checkpointsManager), FW_FIELD(_timerText))

namespace {
constexpr float FADE_DURATION = 0.25f;
}  // namespace

// This stays true during a fade-out, when _isShowing is already false.
bool ReturnToCheckpointOffer::OffeeIsShowing() const {
    const engine::CanvasGroup* offer = _offerView.Get();
    return offer && offer->GetGameObject()->IsActiveSelf();
}

// Without an interactor the checkpoint height itself is returned, which with a positive offset
// lies above the threshold, so no offer appears.
float ReturnToCheckpointOffer::PlayerY() const {
    const CheckpointInteractor* interactor = _checkpointInteractor.Get();
    return interactor ? interactor->GetTransform()->GetPosition().y : _lastCheckpointHeight;
}

void ReturnToCheckpointOffer::Start() {
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Add(this, &ReturnToCheckpointOffer::UpdateCheckpoint);
    // The checkpoint height is 0 until a checkpoint is reported, so a player starting below 0 is
    // not armed yet.
    _canOffer = PlayerY() >= _lastCheckpointHeight;
    SetVisible(false, true);
}

void ReturnToCheckpointOffer::OnDestroy() {
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Remove(this, &ReturnToCheckpointOffer::UpdateCheckpoint);
}

void ReturnToCheckpointOffer::Update() {
    const float y = PlayerY();
    // With a checkpoint at 10 and an offset of 3 the threshold is 7. Falling to 6.9 shows the
    // offer and disarms it; climbing to 8 hides it, but only reaching 10 arms it again, so bobbing
    // around 7 does not bring it back.
    if (y >= ThresholdY()) {
        if (*_isShowing) Hide();
        if (y >= _lastCheckpointHeight) _canOffer = true;
    } else if (*_canOffer && !*_isShowing) {
        _canOffer = false;
        Show();
    }
}

void ReturnToCheckpointOffer::UpdateCheckpoint(int number) {
    const CheckpointsManager* manager = _checkpointsManager.Get();
    if (const Checkpoint* checkpoint = manager ? manager->GetChecpoint(number) : nullptr)
        _lastCheckpointHeight = checkpoint->GetTransform()->GetPosition().y;
    _canOffer = true;
    if (*_isShowing) Hide();
}

void ReturnToCheckpointOffer::Show() {
    SetVisible(true, false);
    if (*_hideRoutine) StopRoutine(*_hideRoutine);
    _hideRoutine = StartRoutine(Countdown());
}

void ReturnToCheckpointOffer::Hide() {
    if (*_hideRoutine) StopRoutine(*_hideRoutine);
    _hideRoutine = engine::RoutineHandle();
    SetVisible(false, false);
}

engine::Routine ReturnToCheckpointOffer::Countdown() {
    // A delay of 5 writes 5, 4, 3, 2, 1 and 0 with five one-second waits between them, and the
    // panel starts to fade as soon as 0 is written.
    for (int count = _hideDelay;; --count) {
        if (engine::Text* text = _timerText.Get()) text->SetText(std::to_string(count));
        if (count <= 0) break;
        co_await engine::WaitForSeconds(1);
    }
    // The handle is cleared here and SetVisible called directly, because Hide would stop the very
    // routine that is running.
    _hideRoutine = engine::RoutineHandle();
    SetVisible(false, false);
}

void ReturnToCheckpointOffer::SetVisible(bool visible, bool instant) {
    // The old fade is killed first, so its completion cannot apply the opposite state later.
    _fadeTween->Kill();
    _isShowing = visible;
    engine::CanvasGroup* offer = _offerView.Get();
    if (!offer) return;
    // The object must be active for both directions, as a fade-out still has to be seen;
    // FinishVisibility deactivates it afterwards. Input stays off until a fade-in completes.
    offer->GetGameObject()->SetActive(true);
    offer->SetInteractable(false);
    offer->SetBlocksRaycasts(false);
    const float alpha = visible ? 1.0f : 0.0f;
    if (instant) {
        offer->SetAlpha(alpha);
        FinishVisibility(visible);
        return;
    }
    _fadeTween = engine::DOFade(offer, alpha, FADE_DURATION)
                     .SetUpdate(true)
                     .SetLink(GetGameObject())
                     .OnComplete([self = engine::Ref<ReturnToCheckpointOffer>(this), visible] {
                         if (ReturnToCheckpointOffer* owner = self.Get()) owner->FinishVisibility(visible);
                     });
}

void ReturnToCheckpointOffer::FinishVisibility(bool visible) {
    engine::CanvasGroup* offer = _offerView.Get();
    if (!offer) return;
    if (!visible) {
        offer->GetGameObject()->SetActive(false);
        return;
    }
    offer->SetInteractable(true);
    offer->SetBlocksRaycasts(true);
}

}  // namespace game
