#pragma once
// Restarts the level: back to the last checkpoint on request, or the whole world over behind a "restart"
// interstitial (the classic obby's saved progress of the world is cleared first). Requests while a scene loads are
// dropped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class CheckpointInteractor;
class GameModeManager;
class IAdManager;
class LevelService;
class SceneLoadingService;
class WorldsDataService;

class Restarter : public engine::Component {
    ENGINE_COMPONENT(Restarter)

public:
    /// The level is being loaded again.
    engine::Event<> onRestart;

    /// Puts the bike back on the current checkpoint.
    void TeleportToLastCheckpoint();
    /// The "restart" interstitial (when the ad rules allow one), then RestartScene.
    void StartOver();
    /// Clears the classic world's saved progress and loads this scene again.
    void RestartScene();

    void Start() override;

private:
    bool IsLoading() const;

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    WorldsDataService* _dataService = nullptr;  // services live for the whole run
    IAdManager* _adManager = nullptr;
    LevelService* _levelService = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    SceneLoadingService* _sceneLoadingService = nullptr;
};

}  // namespace game
