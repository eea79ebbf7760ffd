#pragma once
// Times the run from the first checkpoint to the last and, in the classic obby, keeps the world's best time
// ("best-time-world-" and the world number, in milliseconds). Every finish reports the level completion to the
// offers and the review prompt and plays the win sound. The checkpoints must be set up on the manager before this
// component's first frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/race/BestTimeView.h"
#include "modes/race/StopWatch.h"
#include "modes/worlds/WorldSelector.h"

namespace game {

class FullscreenOfferTriggerService;
class GameModeManager;
class SaveLoadService;

class RaceController : public engine::Component {
    ENGINE_COMPONENT(RaceController)

public:
    void Start() override;
    void OnDestroy() override;

    /// The stopwatch starts counting.
    void StartRace();
    /// The stopwatch stops; the best time, the reports and the win sound follow.
    void FinishRace();

private:
    void Unsubscribe();

    engine::Ref<StopWatch> _stopwatch;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<BestTimeView> _bestTimeView;
    engine::Ref<WorldSelector> _worldSelector;
    // Services: they live for the whole run.
    SaveLoadService* _saveLoad = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    FullscreenOfferTriggerService* _offerTriggerService = nullptr;
    int _currentWorld = 0;
    engine::Ref<Checkpoint> _first, _last;
    engine::EventToken _startToken, _finishToken;
};

}  // namespace game
