/*
 * Times a run from the first checkpoint to the last and settles its result. Start fetches the
 * services and subscribes to both checkpoints; reaching the first starts the stopwatch, and
 * reaching the last stops it. In the classic mode the time is then compared with the world's saved
 * best, and a better one is saved and shown.
 */
#include "modes/race/RaceController.h"

#include <string>

#include "framework/audio/AudioManager.h"
#include "framework/persistence/Constants.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "meta/review/InAppReviewService.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"
#include "monetization/offers/FullscreenOfferTriggerService.h"

namespace game {

FW_REGISTER_COMPONENT(RaceController, FW_FIELD(_stopwatch), FW_FIELD(_checkpointsManager), FW_FIELD(_bestTimeView),
                      FW_FIELD(_worldSelector), FW_METHOD(StartRace), FW_METHOD(FinishRace))

void RaceController::Start() {
    _saveLoad = &ServiceLocator::GetService<SaveLoadService>();
    _gameModeManager = &ServiceLocator::GetService<GameModeManager>();
    _offerTriggerService = &ServiceLocator::GetService<FullscreenOfferTriggerService>();
    // Read once, so the finish uses the key of the world that was current when this component
    // started.
    _currentWorld = ServiceLocator::GetService<LevelService>().GetCurrentWorld();
    const CheckpointsManager* manager = _checkpointsManager.Get();
    if (!manager) return;
    if (Checkpoint* first = manager->FirstCheckpoint()) {
        // Kept with its token so that Unsubscribe removes the handler from this same checkpoint
        // without asking the manager again.
        _first = first;
        _startToken = first->onReached.Add(this, [this](int) { StartRace(); });
    }
    if (Checkpoint* last = manager->LastCheckpoint()) {
        _last = last;
        _finishToken = last->onReached.Add(this, [this](int) { FinishRace(); });
    }
}

void RaceController::OnDestroy() {
    Unsubscribe();
}

void RaceController::Unsubscribe() {
    // The reference is empty when Start found no such checkpoint, and then there is nothing to
    // remove.
    if (Checkpoint* first = _first.Get()) first->onReached.Remove(_startToken);
    if (Checkpoint* last = _last.Get()) last->onReached.Remove(_finishToken);
}

void RaceController::StartRace() {
    if (StopWatch* stopwatch = _stopwatch.Get()) stopwatch->ToggleCount(true);
}

void RaceController::FinishRace() {
    StopWatch* stopwatch = _stopwatch.Get();
    // Stopped before the time is read below.
    if (stopwatch) stopwatch->ToggleCount(false);
    if (_gameModeManager && _gameModeManager->CurrentModeType() == GameModeType::ClassicObby && _saveLoad) {
        const std::string key = std::string(Constants::BEST_TIME_WORLD) + std::to_string(_currentWorld);
        const int best = _saveLoad->GetInt(key, Constants::NINE_NINES);
        if (_offerTriggerService) {
            // The best was read before this run is saved, so a first finish of world 1 still shows
            // as having none.
            if (best == Constants::NINE_NINES && _currentWorld == 1)
                _offerTriggerService->ReportFirstLevelCompleted();
            else
                _offerTriggerService->ReportLevelCompleted();
        }
        const int time = stopwatch ? stopwatch->TimeInMilliseconds() : 0;
        // A stored 0 counts as no best. An equal time is not saved: against 5000, 4999 replaces it
        // and 5000 does not.
        if (best == 0 || time < best) {
            _saveLoad->Set(key, time);
            if (BestTimeView* view = _bestTimeView.Get()) view->SetTimeValue(float(time));
            _saveLoad->ForceSync();
            // The next world's gate opens as soon as the run is over.
            if (WorldSelector* selector = _worldSelector.Get()) selector->UpdateStatuses();
        }
    } else if (_offerTriggerService) {
        // Other modes report the finish too, but no best time is saved for them here.
        _offerTriggerService->ReportLevelCompleted();
    }
    if (ServiceLocator::HasService<InAppReviewService>())
        ServiceLocator::GetService<InAppReviewService>().ReportLevelFinished();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().winSound, 1.0f, SoundChanel::First);
}

}  // namespace game
