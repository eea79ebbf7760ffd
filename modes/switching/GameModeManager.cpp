/*
 * Owns the mode objects and switches between them in routines run by the UpdateContext. A switch
 * exits the old mode, loads the new scene with a preparation callback, cleans up the old mode and
 * then enters the new one; a return to the menu does the leaving half and ends with no mode.
 * _currentModeType changes once a load has started and _currentMode after it has succeeded, so
 * during a load the two can stand for different modes. Both LoadMode and ReturnToMenu do nothing
 * while a load is running.
 */
#include "modes/switching/GameModeManager.h"

#include <exception>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/StringFormat.h"
#include "framework/assets/AssetProvider.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/table/AvalancheMode.h"
#include "modes/table/CapybaraMode.h"
#include "modes/table/ClassicObbyMode.h"
#include "modes/table/EscapeForBrainrotsMode.h"
#include "modes/table/GuessBrainrotMode.h"
#include "modes/table/JumpRopeMode.h"
#include "modes/table/OneHundredChairsMode.h"
#include "modes/table/PlayroomMode.h"
#include "modes/table/RedLightMode.h"
#include "modes/table/SlapTowerMode.h"
#include "modes/table/TungTungSahurEscapeMode.h"
#include "modes/types/ModeAssetLabels.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/ads/IAdManager.h"
#include "skins/store/SkinManager.h"
#include "telemetry/analytics/Analytics.h"

namespace game {

GameModeManager::GameModeManager(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats,
                                 SaveLoadService* /*saveLoad*/, WorldsSequenceController* /*worldsSequence*/,
                                 IAdManager& adManager, GameModeDataStore& gameModeDataStore, SkinManager& skinManager,
                                 SceneLoadingService& sceneLoadingService)
    : _gameModeDataStore(gameModeDataStore),
      _adManager(adManager),
      _sceneLoadingService(sceneLoadingService),
      _coroutineRunner(&updateContext) {
    // A mode object is built once and reused on every entry, so the raw pointers held by the
    // routines last as long as the manager. A type left out of this table makes LoadMode log an
    // error and stop.
    _gameModes[GameModeType::ClassicObby] = std::make_unique<ClassicObbyMode>();
    _gameModes[GameModeType::RedLight] = std::make_unique<RedLightMode>(playerBikeStats);
    _gameModes[GameModeType::Capybara] = std::make_unique<CapybaraMode>(skinManager.PlayerStore);
    _gameModes[GameModeType::Avalanche] = std::make_unique<AvalancheMode>(playerBikeStats);
    _gameModes[GameModeType::TungTungSahurEscape] = std::make_unique<TungTungSahurEscapeMode>(playerBikeStats);
    _gameModes[GameModeType::OneHundredChairs] = std::make_unique<OneHundredChairsMode>(playerBikeStats);
    _gameModes[GameModeType::GuessBrainrot] = std::make_unique<GuessBrainrotMode>();
    _gameModes[GameModeType::JumpRope] = std::make_unique<JumpRopeMode>(playerBikeStats);
    _gameModes[GameModeType::SlapTower] = std::make_unique<SlapTowerMode>(playerBikeStats);
    _gameModes[GameModeType::EscapeForBrainrots] = std::make_unique<EscapeForBrainrotsMode>(playerBikeStats);
    _gameModes[GameModeType::Playroom] = std::make_unique<PlayroomMode>();
}

GameModeManager::~GameModeManager() = default;

void GameModeManager::Initialize() {
    onInitialized.Invoke();
}

void GameModeManager::LoadMode(GameModeType modeType, bool showInter, bool sendEvent) {
    // A request made during a load is dropped, not queued.
    if (_sceneLoadingService.IsLoading()) return;
    const auto found = _gameModes.find(modeType);
    if (found == _gameModes.end()) {
        engine::Debug::LogError(engine::Format("GameModeManager: there is no game mode {0}.", ToString(modeType)));
        return;
    }
    IGameMode* newMode = found->second.get();
    UpdateContext* runner = _coroutineRunner.Get();
    if (!runner) return;  // the app is shutting down
    // Reset before the start, because a load that fails before the routine first waits sets it
    // again inside StartRoutine. The type is then already None, and the return below keeps it so
    // and sends no event.
    _switchFailedAtOnce = false;
    runner->StartRoutine(LoadModeRoutine(modeType, newMode->GetSceneName(), newMode, showInter));
    // Set once the load has started, so the new scene's components read the new type while they are created.
    if (_switchFailedAtOnce) return;
    _currentModeType = modeType;
    if (sendEvent) Analytics::EventWithParam(Analytics::ENTER_MODE, Analytics::GAMEMODE, ToString(modeType));
}

engine::Routine GameModeManager::LoadModeRoutine(GameModeType modeType, std::string sceneName, IGameMode* newMode,
                                                 bool showInter) {
    // Both are copied before the first wait, since LoadMode writes the new type while this routine
    // is waiting for the scene.
    const GameModeType oldType = _currentModeType;
    IGameMode* oldMode = _currentMode;
    // OnExitMode comes before the load and CleanupAfterExitMode after it, on the success path and
    // on the failure path alike.
    ExitMode(oldMode, oldType);
    ReleaseLabels(oldType);

    bool prepared = false;
    std::function<void()> prepare = [newMode, &prepared] {
        // Set before the call, so a preparation that throws halfway still counts as begun and gets
        // its clean-up. The flag is captured by reference and lives in this routine's frame, which
        // outlasts the awaited load.
        prepared = true;
        newMode->PrepareEnterMode();
    };
    // Bound first: g++ 12 destroys an owning temporary inside co_await twice.
    engine::Routine load =
        _sceneLoadingService.LoadModeSceneRoutine(ModeAssetLabels::GetLabels(modeType), sceneName, prepare);
    // C++ allows no co_await inside a catch block, so the handler just records the failure and the
    // menu is loaded further down.
    bool failed = false;
    try {
        co_await load;
    } catch (...) {
        failed = true;  // the loader has logged why
    }

    if (failed) {
        engine::Debug::LogError(engine::Format(
            "GameModeManager: the mode {0} was not entered: its scene '{1}' failed to load; back to the menu.",
            ToString(modeType), sceneName));
        // Each mode involved is cleaned up once. Going from A to B, a failure before the
        // preparation cleans A, and a later one cleans both A and B. Re-entering A cleans it once
        // in either case, through one of the two branches below.
        if (oldMode && oldMode != newMode) oldMode->CleanupAfterExitMode();
        if (prepared) {
            newMode->CleanupAfterExitMode();
            ReleaseLabels(modeType);
        } else if (oldMode == newMode) {
            newMode->CleanupAfterExitMode();
        }
        // Cleared before the menu is loaded, unlike in ReturnToMenuRoutine, so components of the
        // menu find no current mode here.
        _currentMode = nullptr;
        _currentModeType = GameModeType::None;
        _switchFailedAtOnce = true;
        engine::Routine menu = _sceneLoadingService.LoadSceneRoutine(MAIN_MENU_SCENE);
        try {
            co_await menu;
        } catch (...) {
            engine::Debug::LogError(
                engine::Format("GameModeManager: the scene '{0}' failed to load as well.", MAIN_MENU_SCENE));
        }
        co_return;
    }

    // Re-entering the current mode: its clean-up would undo the preparation that has just run.
    if (oldMode && oldMode != newMode) oldMode->CleanupAfterExitMode();
    // Set before OnEnterMode and the event, so their code already sees the new mode; the ad check
    // below also depends on it.
    _currentMode = newMode;
    newMode->OnEnterMode();
    onModeEntered.Invoke(_currentModeType);
    co_await engine::NextFrame{};

    // A bought mode gets neither banner nor interstitial, even with showInter set. In other modes
    // showInter decides about the interstitial, and the banner is left as it is.
    if (!CanShowAdInCurrentMode())
        _adManager.SetActiveBanner(false);  // bought modes are played without the banner
    else if (showInter)
        _adManager.ShowInterstitial(ENTER_TO_MODE_PLACEMENT, {});
}

void GameModeManager::ReturnToMenu() {
    if (_sceneLoadingService.IsLoading()) return;
    if (UpdateContext* runner = _coroutineRunner.Get()) runner->StartRoutine(ReturnToMenuRoutine());
}

// The old mode and its type stay current until the load has ended, so the menu's first components
// can still ask which mode was left. A failed load is logged and the clean-up runs all the same.
engine::Routine GameModeManager::ReturnToMenuRoutine() {
    const GameModeType oldType = _currentModeType;
    IGameMode* oldMode = _currentMode;
    ExitMode(oldMode, oldType);

    engine::Routine load = _sceneLoadingService.LoadSceneRoutine(MAIN_MENU_SCENE);
    try {
        co_await load;
    } catch (...) {
        // The loader has logged why; the mode is left all the same.
        engine::Debug::LogError(engine::Format("GameModeManager: the scene '{0}' failed to load.", MAIN_MENU_SCENE));
    }

    if (oldMode) oldMode->CleanupAfterExitMode();
    ReleaseLabels(oldType);
    _currentMode = nullptr;
    _currentModeType = GameModeType::None;
}

// Call it while _currentMode still points to `mode`: the ad check at the end looks at
// _currentMode, not at the argument. With no mode to leave, no event is raised and the banner is
// not touched.
void GameModeManager::ExitMode(IGameMode* mode, GameModeType type) {
    if (!mode) return;
    mode->OnExitMode();
    onModeExited.Invoke(type);
    // Withdraws the banner-hide request made when the bought mode was entered.
    if (!CanShowAdInCurrentMode()) _adManager.SetActiveBanner(true);
}

// Goes by the mode object, because _currentModeType may already name a mode that is still loading.
// Without a current mode the question is asked for None.
bool GameModeManager::CanShowAdInCurrentMode() {
    return !_gameModeDataStore.ModeIsBought(TypeOf(_currentMode));
}

// The name must match a mode's scene exactly; any other scene, such as one that belongs to no
// mode, gives None.
GameModeType GameModeManager::ModeOfScene(std::string_view sceneName) const {
    for (const auto& [type, entry] : _gameModes)
        if (entry->GetSceneName() == sceneName) return type;
    return GameModeType::None;
}

// Finds the type by the object's address, which works because each type has its own object in the
// table.
GameModeType GameModeManager::TypeOf(const IGameMode* mode) const {
    if (mode)
        for (const auto& [type, entry] : _gameModes)
            if (entry.get() == mode) return type;
    return GameModeType::None;
}

// The asset service is looked up after the empty check, so a mode without labels does not need it
// to be registered.
void GameModeManager::ReleaseLabels(GameModeType mode) {
    const std::vector<std::string> labels = ModeAssetLabels::GetLabels(mode);
    if (labels.empty()) return;
    AssetProvider& assets = ServiceLocator::GetService<AssetProvider>();
    for (const std::string& label : labels)
        assets.ReleaseLabel(label);
}

}  // namespace game
