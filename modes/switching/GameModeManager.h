#pragma once
// Moves the player from one mode to another and back to the menu. It owns the table of mode objects, one per
// playable GameModeType, and runs every switch as a routine on the persistent update context, so that the switch
// survives the scene change:
//
//   LoadMode(B): A.OnExitMode, onModeExited(A), the banner shown again if A is bought, A's labels released, B's
//   scene load started (loading screen up, B's labels preloading), then, still inside the call, CurrentModeType = B
//   and "enter_mode"; later B.PrepareEnterMode once B's labels are loaded, B's scene loaded and activated, the
//   loading screen hidden, A.CleanupAfterExitMode, B.OnEnterMode, onModeEntered(B), one frame, then the banner
//   hidden for a bought mode or the interstitial "enter_to_mode" offered.
//
// Only one switch runs at a time: both entry points drop the call while a scene is loading. A mode scene that
// fails to load sends the player back to the menu with no mode entered.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"
#include "modes/types/IGameMode.h"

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
    /// Interstitial placement offered when a mode has been entered.
    static constexpr const char* ENTER_TO_MODE_PLACEMENT = "enter_to_mode";

    /// Raised after the new mode's OnEnterMode, with the new type.
    engine::Event<GameModeType> onModeEntered;
    /// Raised after the old mode's OnExitMode, with the old type.
    engine::Event<GameModeType> onModeExited;

    /// Builds the mode table over the services it is given and keeps them; the save service and the worlds
    /// sequence are accepted and not kept (the start-up leaves them null).
    GameModeManager(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats, SaveLoadService* saveLoad,
                    WorldsSequenceController* worldsSequence, IAdManager& adManager,
                    GameModeDataStore& gameModeDataStore, SkinManager& skinManager,
                    SceneLoadingService& sceneLoadingService);
    ~GameModeManager() override;
    /// Reports ready at once.
    void Initialize() override;

    /// Enters a mode; dropped while a scene loads. A type missing from the table (None, Gothic, TunnelRiders or
    /// any other value) logs an error naming it and changes nothing.
    void LoadMode(GameModeType modeType, bool showInter, bool sendEvent);
    /// Leaves the current mode for the scene "Main Menu"; dropped while a scene loads. CurrentModeType keeps the
    /// mode left until the menu has loaded.
    void ReturnToMenu();
    /// False while a bought paid mode is the entered mode; true otherwise, in the menu too.
    bool CanShowAdInCurrentMode();
    /// The table's mode that plays in `sceneName`; None when no mode does.
    GameModeType ModeOfScene(std::string_view sceneName) const;
    /// The mode being entered or played; None in the menu and before the first mode.
    GameModeType CurrentModeType() const { return _currentModeType; }

private:
    engine::Routine LoadModeRoutine(GameModeType modeType, std::string sceneName, IGameMode* newMode, bool showInter);
    engine::Routine ReturnToMenuRoutine();
    /// The first half of leaving the current mode, before the next scene loads: its exit, the event, the banner.
    void ExitMode(IGameMode* mode, GameModeType type);
    /// The table's type of a mode object; None for none.
    GameModeType TypeOf(const IGameMode* mode) const;
    void ReleaseLabels(GameModeType mode);

    GameModeDataStore& _gameModeDataStore;
    IAdManager& _adManager;
    SceneLoadingService& _sceneLoadingService;
    std::map<GameModeType, std::unique_ptr<IGameMode>> _gameModes;
    engine::Ref<UpdateContext> _coroutineRunner;
    IGameMode* _currentMode = nullptr;
    GameModeType _currentModeType = GameModeType::None;
    // Set when a switch failed inside the LoadMode call that started it, which then leaves the type alone.
    bool _switchFailedAtOnce = false;
};

}  // namespace game
