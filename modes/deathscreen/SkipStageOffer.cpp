/*
 * Deaths are counted between checkpoints, and each multiple of ATTEMP fades a panel in and starts
 * a routine that hides it. Reaching a checkpoint zeroes the count and ends an offer early. The
 * hide timer is the only routine started here, which is why StopAllRoutines is enough to cancel
 * it. Show and Hide share one fade.
 */
#include "modes/deathscreen/SkipStageOffer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "modes/deathscreen/Skiper.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

FW_REGISTER_COMPONENT(SkipStageOffer, FW_FIELD(_offerView), FW_FIELD(_hideDelay), FW_FIELD(_dangerZoneDetector),
                      FW_FIELD(_checkpointInteractor), FW_FIELD(_skiper))
FW_REGISTER_COMPONENT(SkipStageOfferView)

namespace {
constexpr float FADE_DURATION = 0.3f;
}  // namespace

void SkipStageOffer::Start() {
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get())
        detector->onDied.Add(this, &SkipStageOffer::IncreaceCounter);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Add(this, &SkipStageOffer::ResetCounter);
}

void SkipStageOffer::OnDestroy() {
    if (DangerZoneDetector* detector = _dangerZoneDetector.Get())
        detector->onDied.Remove(this, &SkipStageOffer::IncreaceCounter);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Remove(this, &SkipStageOffer::ResetCounter);
}

void SkipStageOffer::IncreaceCounter() {
    const Skiper* skiper = _skiper.Get();
    // Deaths do not count at all while no skip is possible, so an offer never appears in a
    // finished run or without a Skiper.
    if (!skiper || !skiper->CanSkip()) return;
    _deathOnStageCounter += 1;
    // The counter is not reset by an offer: death 5 gives remainder 0 and shows it, 6 to 9 return
    // here, and 10 shows it again.
    if (_deathOnStageCounter % ATTEMP != 0) return;
    Show();
    // A timer left from an earlier offer would hide this one too soon, so the delay starts afresh.
    StopAllRoutines();
    StartRoutine(HideAfterDelay());
}

void SkipStageOffer::ResetCounter(int /*checkpointNumber*/) {
    _deathOnStageCounter = 0;
    engine::CanvasGroup* offer = _offerView.Get();
    // With the panel already inactive there is no timer or fade worth ending, and only the count
    // is reset.
    if (offer && offer->GetGameObject()->IsActiveInHierarchy()) {
        StopAllRoutines();
        Hide();
    }
}

engine::Routine SkipStageOffer::HideAfterDelay() {
    co_await engine::WaitForSeconds(_hideDelay);
    Hide();
}

void SkipStageOffer::Show() {
    engine::CanvasGroup* offer = _offerView.Get();
    if (!offer) return;
    // The panel is activated before the fade because a faded-out offer was left inactive.
    offer->GetGameObject()->SetActive(true);
    _fade->Kill();
    _fade = engine::DOFade(offer, 1.0f, FADE_DURATION)
                .SetLink(offer->GetGameObject())
                .OnComplete([group = engine::Ref<engine::CanvasGroup>(offer)] {
                    if (engine::CanvasGroup* target = group.Get()) target->SetInteractable(true);
                });
}

void SkipStageOffer::Hide() {
    engine::CanvasGroup* offer = _offerView.Get();
    if (!offer) return;
    offer->SetInteractable(true);
    _fade->Kill();
    // The object stays active until this fade ends, so ResetCounter can still find it active after
    // Hide has run.
    _fade = engine::DOFade(offer, 0.0f, FADE_DURATION)
                .SetLink(offer->GetGameObject())
                .OnComplete([group = engine::Ref<engine::CanvasGroup>(offer)] {
                    if (engine::CanvasGroup* target = group.Get()) target->GetGameObject()->SetActive(false);
                });
}

}  // namespace game
