/*
 * Turns what happens in one level run into analytics events. StartRun resumes a frame after Start,
 * looks up the services, reports a run that was cut off earlier, reports this run's start, and
 * then subscribes to the checkpoints and the restart. The handlers read the stopwatch, the death
 * counter and the checkpoint manager at the moment of the event; only the collected keys are
 * counted here. The saved closing record links one run to the next: a pause or a quit writes it,
 * and a finish or the report at the next start clears it.
 */
#include "telemetry/trackers/LevelAnalytics.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "meta/keys/KeyCollectionService.h"
#include "modes/levels/LevelService.h"
#include "modes/switching/GameModeManager.h"
#include "player/registry/PlayerService.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/trackers/AnalyticsSaves.h"

namespace game {

// None of these refs is assigned in this code, so each use goes through Get and tests for null.
FW_REGISTER_COMPONENT(LevelAnalytics, FW_FIELD(_stopWatch), FW_FIELD(_checkpointManager), FW_FIELD(_restarter),
                      FW_FIELD(_worldSelector), FW_FIELD(_deathCounter))

namespace {
// Asks the locator whether T is registered before fetching it, so a scene without the service
// gives a null pointer that the caller can test.
template <class T>
T* ServiceOrNull() {
    return ServiceLocator::HasService<T>() ? &ServiceLocator::GetService<T>() : nullptr;
}
}  // namespace

void LevelAnalytics::Start() {
    StartRoutine(StartRun());
}

engine::Routine LevelAnalytics::StartRun() {
    // The scene's other parts (the level, the restored progress) are in place one frame after the start.
    co_await engine::NextFrame{};

    _gameModeManager = ServiceOrNull<GameModeManager>();
    _saves = ServiceOrNull<AnalyticsSaves>();
    _levelService = ServiceOrNull<LevelService>();
    // Later methods use these three without a check. Leaving here keeps that sound: no handler is
    // subscribed, and _runStarted stays false, so SaveState returns before it reaches _saves.
    if (!_gameModeManager || !_saves || !_levelService) {
        engine::Debug::LogWarning(
            "LevelAnalytics: the run is not reported without the mode manager, the analytics "
            "saves and the level service.",
            this);
        co_return;
    }
    const GameModeType mode = _gameModeManager->CurrentModeType();
    _currentLevel = mode == GameModeType::ClassicObby || mode == GameModeType::Capybara
                        ? _levelService->GetCurrentWorldByGameMode(mode)
                        : 0;
    // The index is asked for in whatever mode is active, so it can be set where the level is 0: a
    // Playroom run can report level 0 with index 1.
    _currentLevelIndex = _levelService->GetCurrentWorldIndex();

    _remoteConfig = ServiceOrNull<IRemoteConfig>();
    if (_remoteConfig) {
        // A config that has already loaded is read at once; otherwise the limit keeps its starting
        // maximum until Loaded fires.
        if (_remoteConfig->IsLoaded())
            ReadRemoteConfig();
        else
            _remoteConfig->Loaded.Add(this, &LevelAnalytics::ReadRemoteConfig);
    }

    if (const PlayerService* players = ServiceOrNull<PlayerService>()) {
        _checkpointInteractor = players->CheckpointInteractor();
        _dangerZoneDetector = players->DangerZoneDetector();
    }
    _keysCollectedThisLevel = 0;
    _keyCollectionService = ServiceOrNull<KeyCollectionService>();
    if (_keyCollectionService) _keyCollectionService->onKeyCollected.Add(this, &LevelAnalytics::OnKeyCollected);

    // Must come before SendStart, which raises the level count. With a saved count of 1, the
    // closed run is reported with count 1 and the new start with 2.
    SendSavedRun();
    // Restored progress can leave the last checkpoint already reached; such a visit is no new run,
    // so it neither raises the count nor reports a start.
    if (!LastCheckpointIsReached()) SendStart();

    if (const CheckpointsManager* manager = _checkpointManager.Get())
        if (Checkpoint* last = manager->LastCheckpoint()) {
            // Kept so that OnDestroy unsubscribes from this same checkpoint, whichever one the
            // manager would name as the last by then.
            _lastCheckpoint = last;
            last->onReached.Add(this, &LevelAnalytics::OnLastCheckpointReached);
        }
    if (Restarter* restarter = _restarter.Get()) restarter->onRestart.Add(this, &LevelAnalytics::OnRestart);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Add(this, &LevelAnalytics::OnNewCheckpoint);
    _runStarted = true;
}

// Remove can meet a handler that was never added: the config's when it had already loaded at the
// start, or the restarter's when StartRun left early. It has to accept both.
void LevelAnalytics::OnDestroy() {
    if (_remoteConfig) _remoteConfig->Loaded.Remove(this, &LevelAnalytics::ReadRemoteConfig);
    if (_keyCollectionService) _keyCollectionService->onKeyCollected.Remove(this, &LevelAnalytics::OnKeyCollected);
    if (Checkpoint* last = _lastCheckpoint.Get())
        last->onReached.Remove(this, &LevelAnalytics::OnLastCheckpointReached);
    if (Restarter* restarter = _restarter.Get()) restarter->onRestart.Remove(this, &LevelAnalytics::OnRestart);
    if (CheckpointInteractor* interactor = _checkpointInteractor.Get())
        interactor->onNewCheckpoint.Remove(this, &LevelAnalytics::OnNewCheckpoint);
}

// Called straight from StartRun or as the Loaded handler, in both cases after _remoteConfig has
// been set.
void LevelAnalytics::ReadRemoteConfig() {
    _deathEventLevelLimit = _remoteConfig->GetInt(DEATH_EVENT_LEVEL_LIMIT_KEY);
}

// Time, progress, deaths and keys come from the record, because the scene's own counters already
// belong to the new run.
void LevelAnalytics::SendSavedRun() {
    const std::optional<StateAtAppClosingData> saved = _saves->StateAtAppClosing();
    if (!saved) return;
    Analytics::EventWithParams(Analytics::LEVEL_FINISH, {{Analytics::LEVEL_NUMBER, saved->level},
                                                         {Analytics::LEVEL_COUNT, _saves->LevelCount()},
                                                         {Analytics::LEVEL_INDEX, _currentLevelIndex},
                                                         {Analytics::GAMEMODE, ModeName()},
                                                         {Analytics::RESULT, ToString(FinishType::game_closed)},
                                                         {Analytics::TIME, saved->time},
                                                         {Analytics::PROGRESS, saved->progress},
                                                         {Analytics::DEATH_COUNT, saved->deathCount},
                                                         {Analytics::KEYS_COLLECTED, saved->keysCollected}});
    // Cleared once reported, or the next start would report the same run again.
    _saves->SetStateAtAppClosing(std::nullopt);
}

// The new count is saved before the event goes out, and the run's later events read it back from
// the saves. A saved 4 thus becomes 5 in the start, the checkpoints and the finish alike.
void LevelAnalytics::SendStart() {
    const int count = _saves->LevelCount() + 1;
    _saves->SetLevelCount(count);
    Analytics::EventWithParams(Analytics::LEVEL_START, {{Analytics::LEVEL_NUMBER, _currentLevel},
                                                        {Analytics::LEVEL_INDEX, _currentLevelIndex},
                                                        {Analytics::GAMEMODE, ModeName()},
                                                        {Analytics::LEVEL_COUNT, count}});
}

void LevelAnalytics::OnNewCheckpoint(int number) {
    Analytics::CheckpointEvent(_currentLevel, _saves->LevelCount(), _currentLevelIndex, ModeName(), number);
}

void LevelAnalytics::OnLastCheckpointReached(int) {
    // Goes past SendFinishWithVerification on purpose: with this checkpoint already marked as
    // reached, that check would drop the win.
    SendFinish(FinishType::win);
}

void LevelAnalytics::OnRestart() {
    SendFinishWithVerification(FinishType::restart);
}

void LevelAnalytics::OnKeyCollected() {
    ++_keysCollectedThisLevel;
}

void LevelAnalytics::SendFinish(FinishType type) {
    // The finish ends the run that the record describes; left in place, the record would be
    // reported as game_closed at the next start. Below, a missing stopwatch or death counter reads
    // as 0, and the cast drops part seconds, so 75.9 is sent as 75.
    _saves->SetStateAtAppClosing(std::nullopt);
    const StopWatch* stopWatch = _stopWatch.Get();
    const DeathCounter* deathCounter = _deathCounter.Get();
    Analytics::EventWithParams(Analytics::LEVEL_FINISH,
                               {{Analytics::LEVEL_NUMBER, _currentLevel},
                                {Analytics::LEVEL_COUNT, _saves->LevelCount()},
                                {Analytics::LEVEL_INDEX, _currentLevelIndex},
                                {Analytics::GAMEMODE, ModeName()},
                                {Analytics::RESULT, ToString(type)},
                                {Analytics::TIME, stopWatch ? static_cast<int32_t>(stopWatch->TimeInSeconds()) : 0},
                                {Analytics::PROGRESS, ProgressPercent()},
                                {Analytics::DEATH_COUNT, deathCounter ? deathCounter->DeathCount() : 0},
                                {Analytics::KEYS_COLLECTED, _keysCollectedThisLevel}});
}

void LevelAnalytics::SendFinishWithVerification(FinishType type) {
    // Cleared ahead of the check, so that the early return for a finished level leaves no record
    // behind either.
    _saves->SetStateAtAppClosing(std::nullopt);
    if (LastCheckpointIsReached()) return;
    SendFinish(type);
}

void LevelAnalytics::OnApplicationPause(bool paused) {
    if (paused) SaveState();
}

void LevelAnalytics::OnApplicationQuit() {
    SaveState();
}

// Each call replaces the single record, so the next start reports the run as it stood at the last
// pause or quit. A finished level is left out because its finish has already been sent.
void LevelAnalytics::SaveState() {
    if (!_runStarted || LastCheckpointIsReached()) return;
    const StopWatch* stopWatch = _stopWatch.Get();
    const DeathCounter* deathCounter = _deathCounter.Get();
    _saves->SetStateAtAppClosing(StateAtAppClosingData{
        _currentLevel, stopWatch ? static_cast<int32_t>(stopWatch->TimeInSeconds()) : 0, ProgressPercent(),
        deathCounter ? deathCounter->DeathCount() : 0, _keysCollectedThisLevel});
}

// Without a manager or a last checkpoint the answer is false, so such a run is started and saved
// like any unfinished one.
bool LevelAnalytics::LastCheckpointIsReached() const {
    const CheckpointsManager* manager = _checkpointManager.Get();
    const Checkpoint* last = manager ? manager->LastCheckpoint() : nullptr;
    return last && last->IsReached();
}

// The cast cuts the fraction off: one checkpoint of three gives 33.3 and is sent as 33.
int LevelAnalytics::ProgressPercent() const {
    const CheckpointsManager* manager = _checkpointManager.Get();
    // In float, as the manager computes it: 0.7f * 100 reads 70, not 69.
    return manager ? static_cast<int>(manager->CurrentProgress() * 100.0f) : 0;
}

// Needs _gameModeManager, which StartRun has checked before the first report can be sent.
std::string LevelAnalytics::ModeName() const {
    return ToString(_gameModeManager->CurrentModeType());
}

}  // namespace game
