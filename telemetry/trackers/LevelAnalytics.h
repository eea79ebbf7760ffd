#pragma once
// The level scene's tracker of the run: one frame after the scene starts it reports how the previous run ended if
// the app was closed in the middle of it ("level_finish" "game_closed" from the saved record), then the start of
// this run ("level_start", counted in the saved level count) unless the level is already finished. It then
// reports each new checkpoint, the finish at the last checkpoint and a restart of an unfinished level. While the
// level is unfinished a pause (or a quit) saves the run as it stands, for the next level start to report.
//
// The checkpoints must be set up on the manager before its first frame, so the manager's own progress handler runs
// before the finish is reported and the finish reads 100 percent.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/deathscreen/Restarter.h"
#include "modes/race/DeathCounter.h"
#include "modes/race/StopWatch.h"
#include "modes/worlds/WorldSelector.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "telemetry/trackers/FinishType.h"

namespace game {

class AnalyticsSaves;
class GameModeManager;
class IRemoteConfig;
class KeyCollectionService;
class LevelService;

class LevelAnalytics : public engine::Component {
    ENGINE_COMPONENT(LevelAnalytics)

public:
    /// Remote key of the highest level whose deaths would be reported; read and kept, nothing depends on it.
    static constexpr const char* DEATH_EVENT_LEVEL_LIMIT_KEY = "death_event_level_limit";

    /// The run's level: the current world of the classic obby or the capybara mode, 0 in any other mode and
    /// before the run has started.
    int CurrentLevel() const { return _currentLevel; }

    void Start() override;
    void OnDestroy() override;
    /// A pause saves the unfinished run; a resume leaves the record as it is.
    void OnApplicationPause(bool paused) override;
    /// Saves the unfinished run, as a pause does.
    void OnApplicationQuit() override;

private:
    engine::Routine StartRun();
    void ReadRemoteConfig();
    void SendSavedRun();
    void SendStart();
    void OnNewCheckpoint(int number);
    void OnLastCheckpointReached(int number);
    void OnRestart();
    void OnKeyCollected();
    /// Clears the saved record and reports the finish with the run's current values.
    void SendFinish(FinishType type);
    /// As SendFinish, but a level already finished reports nothing more (the record is cleared all the same).
    void SendFinishWithVerification(FinishType type);
    void SaveState();
    bool LastCheckpointIsReached() const;
    int ProgressPercent() const;
    std::string ModeName() const;

    engine::Ref<StopWatch> _stopWatch;
    engine::Ref<CheckpointsManager> _checkpointManager;
    engine::Ref<Restarter> _restarter;
    engine::Ref<WorldSelector> _worldSelector;
    engine::Ref<DeathCounter> _deathCounter;

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<DangerZoneDetector> _dangerZoneDetector;
    engine::Ref<Checkpoint> _lastCheckpoint;
    // Services: they live for the whole run.
    AnalyticsSaves* _saves = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    LevelService* _levelService = nullptr;
    IRemoteConfig* _remoteConfig = nullptr;
    KeyCollectionService* _keyCollectionService = nullptr;

    int32_t _currentLevel = 0;
    int32_t _currentLevelIndex = 0;
    int32_t _deathEventLevelLimit = std::numeric_limits<int32_t>::max();
    int32_t _keysCollectedThisLevel = 0;
    // Set once the run has started: a pause before then must not write over the record of the run before.
    bool _runStarted = false;
};

}  // namespace game
