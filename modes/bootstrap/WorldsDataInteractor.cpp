/*
 * Carries progress in the current world over from a stored record: it restores checkpoint, lives,
 * deaths, time and result validity at start, then writes a fresh record at each new checkpoint and
 * when health runs out. It works only in the ClassicObby mode and while saving is not switched
 * off. Start subscribes before it restores, and both handlers end in Store, which reads the other
 * values from the scene's components.
 */
#include "modes/bootstrap/WorldsDataInteractor.h"

#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/switching/GameModeManager.h"

namespace game {

FW_REGISTER_COMPONENT(WorldsDataInteractor, FW_FIELD(_checkpointInteractor), FW_FIELD(_stopwatch),
                      FW_FIELD(_checkpointsManager), FW_FIELD(_deathCounter), FW_FIELD(_resultValidity),
                      FW_FIELD(_health), FW_FIELD(_coinManager), FW_FIELD(_checkpointData))

void WorldsDataInteractor::Start() {
    if (ServiceLocator::GetService<GameModeManager>().CurrentModeType() != GameModeType::ClassicObby) return;
    LevelService& levels = ServiceLocator::GetService<LevelService>();
    _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    _dataService = &ServiceLocator::GetService<WorldsDataService>();
    _currentWorld = levels.GetCurrentWorld();
    const int level = levels.GetCurrentWorldIndex();

    // Saving is on unless a loaded config says no; a config not yet loaded counts as yes. Leaving
    // here means nothing is restored or stored.
    if (_remoteConfig->IsLoaded() && !_remoteConfig->GetBool(SAVE_LEVEL_PROGRESS_KEY)) return;

    const CheckpointData* data = _checkpointData.Get();
    const int count = data ? data->GetCheckpointCount(level) : CheckpointData::DEFAULT_CHECKPOINT_COUNT;
    // With a count of 10, a saved 10 is reset to checkpoint 0 with no time, deaths or lives, while
    // a saved 9 is kept. This has to precede Restore, which would otherwise read the old record.
    if (_dataService->GetCurrentCheckpoint(_currentWorld) >= count)
        _dataService->SetCurrentCheckpoint(_currentWorld, 0, 0, 0, false, IntNullable());

    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        _checkpointToken = interactor->onNewCheckpoint.Add(this, [this](int number) { SaveNewCheckpoint(number); });
    if (Health* health = _health.Get()) _healthToken = health->onHealthIsOver.Add(this, [this] { Save(); });
    Restore();
}

void WorldsDataInteractor::Restore() {
    const IntNullable lives = _dataService->GetHealth(_currentWorld);
    if (lives.HasValue) {
        // No lives left: the world starts over, and the next checkpoint overwrites the record.
        if (lives.Value() <= 0) return;
        if (Health* health = _health.Get()) health->Setup(lives.Value());
    }
    // Deaths and validity are restored even at checkpoint 0, whereas the interactor and stopwatch
    // are set up only once a checkpoint was reached.
    if (DeathCounter* deaths = _deathCounter.Get()) deaths->Setup(_dataService->GetDeathCount(_currentWorld));
    const int checkpoint = _dataService->GetCurrentCheckpoint(_currentWorld);
    if (checkpoint > 0) {
        if (CheckpointInteractor* interactor = _checkpointInteractor.Get()) interactor->Setup(checkpoint);
        const CheckpointsManager* manager = _checkpointsManager.Get();
        const Checkpoint* last = manager ? manager->LastCheckpoint() : nullptr;
        const int lastNumber = last ? last->Number() : 0;
        // With a last number of 8, a restored 7 passes true and 8 passes false. With no last
        // checkpoint the number is 0, so the flag is false.
        if (StopWatch* stopwatch = _stopwatch.Get())
            stopwatch->Setup(_dataService->GetTime(_currentWorld), checkpoint < lastNumber);
    }
    if (ResultValidity* validity = _resultValidity.Get())
        validity->Setup(_dataService->GetResultValidity(_currentWorld));
}

void WorldsDataInteractor::SaveNewCheckpoint(int number) {
    Store(number);
}

// The health event brings no checkpoint number, so the interactor's current one is used, or 0
// without an interactor.
void WorldsDataInteractor::Save() {
    const CheckpointInteractor* interactor = _checkpointInteractor.Get();
    Store(interactor ? interactor->CurrentCheckpointNumber() : 0);
}

void WorldsDataInteractor::Store(int checkpoint) {
    // Null until Start gets past the mode check.
    if (!_dataService) return;
    const StopWatch* stopwatch = _stopwatch.Get();
    const DeathCounter* deaths = _deathCounter.Get();
    const ResultValidity* validity = _resultValidity.Get();
    const Health* health = _health.Get();
    _dataService->SetCurrentCheckpoint(_currentWorld, checkpoint, stopwatch ? stopwatch->TimeInMilliseconds() : 0,
                                       deaths ? deaths->DeathCount() : 0, validity && validity->ResultIsInvalid(),
                                       IntNullable(health ? health->Current() : 0));
}

void WorldsDataInteractor::OnDestroy() {
    Unbind();
}

void WorldsDataInteractor::Unbind() {
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Remove(_checkpointToken);
    if (Health* health = _health.Get()) health->onHealthIsOver.Remove(_healthToken);
}

}  // namespace game
