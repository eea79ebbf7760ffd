#pragma once
// The saved progress of a classic world: restored on the scene's first frame (lives, deaths, the checkpoint with
// the rider moved there, the run time, the validity) and saved again at every new checkpoint and when the lives
// run out. The remote "save_level_progress" switches it off once the remote values are loaded; values that never
// loaded count as on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/coins/CoinManager.h"
#include "modes/levels/CheckpointData.h"
#include "modes/race/DeathCounter.h"
#include "modes/race/ResultValidity.h"
#include "modes/race/StopWatch.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/Health.h"

namespace game {

class IRemoteConfig;
class WorldsDataService;

class WorldsDataInteractor : public engine::Component {
    ENGINE_COMPONENT(WorldsDataInteractor)

public:
    static constexpr const char* SAVE_LEVEL_PROGRESS_KEY = "save_level_progress";

    /// Stores the world's record at checkpoint `number`.
    void SaveNewCheckpoint(int number);
    /// Stores the world's record at the current checkpoint (the lives are over).
    void Save();

    void Start() override;
    void OnDestroy() override;

private:
    void Restore();
    void Store(int checkpoint);
    void Unbind();

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<StopWatch> _stopwatch;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<DeathCounter> _deathCounter;
    engine::Ref<ResultValidity> _resultValidity;
    engine::Ref<Health> _health;
    engine::Ref<CoinManager> _coinManager;
    engine::Ref<CheckpointData> _checkpointData;
    int _currentWorld = 0;
    IRemoteConfig* _remoteConfig = nullptr;     // services live for the whole run
    WorldsDataService* _dataService = nullptr;  // services live for the whole run
    engine::EventToken _checkpointToken{}, _healthToken{};
};

}  // namespace game
