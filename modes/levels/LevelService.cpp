/*
 * Turns the saved world number of a mode into the level template to play. The worlds sequence maps
 * the world to a level number, the level database gives that level's path, and the LevelContext is
 * loaded from there. Worlds are read from PlayerPrefs and written through SaveLoadService under
 * the same keys. Initialize must come first, because the level lookups use the sequence it fetches
 * without a null check; a missing database or missing checkpoint counts are tolerated and logged.
 */
#include "modes/levels/LevelService.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/CheckpointData.h"
#include "modes/levels/LevelContext.h"
#include "modes/levels/LevelDatabase.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/switching/GameModeManager.h"

namespace game {

namespace {

std::string DatabasePath(int version) {
    return "Levels/LevelDatabase " + std::to_string(version);
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The keys name saved values, so renaming one makes its mode start again at world 1. A mode
// without a key reads as world 0 and its writes are dropped.
LevelService::LevelService(SaveLoadService& saveLoad, IRemoteConfig& remoteConfig, GameModeManager& gameModeManager,
                           WorldsDataService& worldsDataService)
    : _saveLoad(saveLoad),
      _remoteConfig(remoteConfig),
      _gameModeManager(gameModeManager),
      _worldsData(worldsDataService),
      _worldStorageKeys{{GameModeType::ClassicObby, "current-world"},
                        {GameModeType::Capybara, "capybara_current-world"}} {}

void LevelService::Initialize() {
    // Fetched here and not passed to the constructor, because the sequence is itself built over a
    // LevelService.
    _worldsSequenceController = &ServiceLocator::GetService<WorldsSequenceController>();
    _checkpointData = engine::Resources::Load<CheckpointData>(CHECKPOINT_DATA_PATH);
    LoadLevelDatabase();
    // Invoked last, so that listeners find the counts and the database already looked up.
    onInitialized.Invoke();
}

void LevelService::LoadLevelDatabase() {
    int version = DEFAULT_LEVEL_DATABASE_VERSION;
    if (_remoteConfig.IsLoaded()) {
        version = _remoteConfig.GetInt(std::string(LEVEL_DATABASE_VERSION_KEY));
        if (version < 2) version = DEFAULT_LEVEL_DATABASE_VERSION;
    } else {
        // The default database serves until the remote values arrive; the handler then chooses
        // again.
        _remoteLoadedToken = _remoteConfig.Loaded.Add(_lifetime, [this] { OnRemoteConfigLoaded(); });
    }
    std::string path = DatabasePath(version);
    LevelDatabase* database = engine::Resources::Load<LevelDatabase>(path);
    // Version 3 without an asset is tried again as version 1. `path` is replaced as well, so the
    // error below names the last path tried.
    if (!database && version != DEFAULT_LEVEL_DATABASE_VERSION) {
        engine::Debug::LogWarning("LevelDatabase not found at path: " + path + ". Loading default version.");
        path = DatabasePath(DEFAULT_LEVEL_DATABASE_VERSION);
        database = engine::Resources::Load<LevelDatabase>(path);
    }
    if (!database) engine::Debug::LogError("Default LevelDatabase not found at path: " + path);
    _database = database;
}

void LevelService::OnRemoteConfigLoaded() {
    // Unsubscribing first makes this a single second choice: a later Loaded event can't swap the
    // level list during the run.
    _remoteConfig.Loaded.Remove(_remoteLoadedToken);
    LoadLevelDatabase();
}

int LevelService::GetCurrentWorldByGameMode(GameModeType mode) const {
    auto it = _worldStorageKeys.find(mode);
    if (it == _worldStorageKeys.end()) return 0;
    return engine::PlayerPrefs::GetInt(it->second, 1);
}

int LevelService::GetCurrentWorld() const {
    return GetCurrentWorldByGameMode(_gameModeManager.CurrentModeType());
}

void LevelService::SetCurrentWorldByGameMode(GameModeType mode, int world) {
    auto it = _worldStorageKeys.find(mode);
    if (it == _worldStorageKeys.end()) return;
    _saveLoad.Set(it->second, world);
}

void LevelService::ResetWorldProgress(GameModeType mode, int world) {
    if (mode != GameModeType::ClassicObby) return;
    // In order: checkpoint, time, deaths, result validity and lives, all back to their starting
    // values.
    _worldsData.SetCurrentCheckpoint(world, 0, 0, 0, false, IntNullable());
}

void LevelService::AdvanceToNextLevel(GameModeType mode, int currentWorld) {
    // Does not ask whether `currentWorld` is finished, nor cap the result at the level count:
    // world 5 becomes 6 even with three levels.
    SetCurrentWorldByGameMode(mode, currentWorld + 1);
    ResetWorldProgress(mode, currentWorld + 1);
}

int LevelService::GetCurrentWorldIndex() {
    const GameModeType mode = _gameModeManager.CurrentModeType();
    return _worldsSequenceController->GetWorldIndex(mode, GetCurrentWorldByGameMode(mode));
}

int LevelService::GetLevelCount(GameModeType mode) const {
    return _database ? _database->GetLevelCount(mode) : 0;
}

int LevelService::GetLevelCountInCurrentMode() const {
    return GetLevelCount(_gameModeManager.CurrentModeType());
}

int LevelService::CheckpointCount(int level) {
    if (!_checkpointData) {
        // Without the counts every level counts as an unlisted one.
        if (!_loggedMissingCheckpointData) {
            engine::Debug::LogError("LevelService: CheckpointData not found at Resources/" +
                                    std::string(CHECKPOINT_DATA_PATH) + "; every level counts " +
                                    std::to_string(CheckpointData::DEFAULT_CHECKPOINT_COUNT) + " checkpoints.");
            _loggedMissingCheckpointData = true;
        }
        return CheckpointData::DEFAULT_CHECKPOINT_COUNT;
    }
    return _checkpointData->GetCheckpointCount(level);
}

LevelContext* LevelService::GetCurrentLevelContext() {
    return GetCurrentLevelContext(_gameModeManager.CurrentModeType());
}

LevelContext* LevelService::GetCurrentLevelContext(GameModeType mode) {
    int world = GetCurrentWorldByGameMode(mode);
    int level = _worldsSequenceController->GetWorldIndex(mode, world);
    if (mode == GameModeType::ClassicObby) {
        // A finished world moves on when the next level is loaded, not when it is finished.
        const int count = CheckpointCount(level);
        // The count belongs to the level, the progress to the world: with three levels, world 5
        // plays level 3 but keeps its own record. A count of 0 never finishes a world, or a fresh
        // one would be skipped at once.
        if (count > 0 && _worldsData.GetCurrentCheckpoint(world) >= count) {
            // Raised before saving and resetting, so both act on the new world. Without the reset,
            // old progress stored there could count it as finished on the next call.
            ++world;
            SetCurrentWorldByGameMode(mode, world);
            ResetWorldProgress(mode, world);
            level = _worldsSequenceController->GetWorldIndex(mode, world);
        }
    }
    const std::string modeName = ToString(mode);
    const std::string levelText = std::to_string(level);
    // GetLevelPath logs the exact cause itself, so a bad level number gives two errors, a missing
    // database just the one below.
    const std::string path = _database ? _database->GetLevelPath(mode, level) : std::string();
    if (IsBlank(path)) {
        engine::Debug::LogError("LevelService: unable to resolve level path for mode " + modeName + ", worldIndex " +
                                levelText + ".");
        return nullptr;
    }
    // Loading the path as a GameObject first tells a missing template from one that lacks its
    // LevelContext.
    if (!engine::Resources::Load<engine::GameObject>(path)) {
        engine::Debug::LogError("LevelService: Level prefab not found at Resources/" + path + ". Mode: " + modeName +
                                ", worldIndex: " + levelText + ".");
        return nullptr;
    }
    LevelContext* context = engine::Resources::Load<LevelContext>(path);
    if (!context) {
        engine::Debug::LogError("LevelService: Level prefab at Resources/" + path + " has no LevelContext component. " +
                                "Mode: " + modeName + ", worldIndex: " + levelText + ".");
        return nullptr;
    }
    return context;
}

}  // namespace game
