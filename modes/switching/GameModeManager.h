#pragma once
// Moves the player from one mode to another and back to the menu; every switch runs on the persistent update
// context so that it survives the scene change. Its mode table is still empty: every mode is unknown (an error
// naming it), and ReturnToMenu opens the "Main Menu" scene through the scene loader.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"

namespace engine {
class Routine;
}

namespace game {

class IAdManager;
class GameModeDataStore;
class PlayerBikeStats;
class SaveLoadService;
class SceneLoadingService;
class SkinManager;
class UpdateContext;
class WorldsSequenceController;

class GameModeManager : public IGameService {
public:
    /// Name of the menu scene.
    static constexpr const char* MAIN_MENU_SCENE = "Main Menu";

    /// Keeps the services it is built with; the save service and the worlds sequence are accepted and not kept
    /// (the start-up leaves them null).
    GameModeManager(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats, SaveLoadService* saveLoad,
                    WorldsSequenceController* worldsSequence, IAdManager& adManager,
                    GameModeDataStore& gameModeDataStore, SkinManager& skinManager,
                    SceneLoadingService& sceneLoadingService);
    /// Reports ready at once.
    void Initialize() override;

    /// Enters a mode; dropped while a scene loads. A mode missing from the table logs an error and changes nothing.
    void LoadMode(GameModeType modeType, bool showInter, bool sendEvent);
    /// Leaves the current mode for the scene "Main Menu"; dropped while a scene loads.
    void ReturnToMenu();
    /// The mode being entered or played; None in the menu.
    GameModeType CurrentModeType() const { return _currentModeType; }

private:
    engine::Routine ReturnToMenuRoutine();

    PlayerBikeStats& _playerBikeStats;
    IAdManager& _adManager;
    GameModeDataStore& _gameModeDataStore;
    SkinManager& _skinManager;
    SceneLoadingService& _sceneLoadingService;
    engine::Ref<UpdateContext> _coroutineRunner;
    GameModeType _currentModeType = GameModeType::None;
};

}  // namespace game
