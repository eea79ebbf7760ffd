#pragma once
// The level catalogue and the current world of each mode. The level database is chosen by the remote
// "level_database_version" (again once, when the remote values arrive after Initialize); GetCurrentLevelContext is
// the level scene's one way to its level, and moves a finished classic world on to the next.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"

namespace game {

class CheckpointData;
class GameModeManager;
class IRemoteConfig;
class LevelContext;
class LevelDatabase;
class SaveLoadService;
class WorldsDataService;
class WorldsSequenceController;

class LevelService : public IGameService {
public:
    /// Version of the level database used when the remote one is missing or below 2.
    static constexpr int DEFAULT_LEVEL_DATABASE_VERSION = 1;
    /// Resource path of the checkpoint counts.
    static constexpr std::string_view CHECKPOINT_DATA_PATH = "CheckpointData";
    /// Remote key of the level database version.
    static constexpr std::string_view LEVEL_DATABASE_VERSION_KEY = "level_database_version";

    /// Keeps the services it is built with.
    LevelService(SaveLoadService& saveLoad, IRemoteConfig& remoteConfig, GameModeManager& gameModeManager,
                 WorldsDataService& worldsDataService);
    /// Takes the worlds sequence from the service locator, loads the checkpoint counts and the level database,
    /// reports ready.
    void Initialize() override;

    ///@name Current world
    /// The saved world of `mode` (1 by default), or 0 for a mode without worlds.
    int GetCurrentWorldByGameMode(GameModeType mode) const;
    /// The saved world of the current mode.
    int GetCurrentWorld() const;
    /// Saves the world of `mode`; ignored for a mode without worlds.
    void SetCurrentWorldByGameMode(GameModeType mode, int world);
    /// Stores a fresh record for classic world `world`; other modes are ignored.
    void ResetWorldProgress(GameModeType mode, int world);
    /// Moves `mode` on to `currentWorld` + 1 with a fresh record.
    void AdvanceToNextLevel(GameModeType mode, int currentWorld);
    /// The level number that the current world of the current mode plays.
    int GetCurrentWorldIndex();

    ///@name Catalogue
    /// The number of levels of `mode` in the database; 0 when none is loaded.
    int GetLevelCount(GameModeType mode) const;
    int GetLevelCountInCurrentMode() const;
    /// The LevelContext of the template of the current world's level, or null after logging why.
    LevelContext* GetCurrentLevelContext();
    LevelContext* GetCurrentLevelContext(GameModeType mode);

private:
    void LoadLevelDatabase();
    void OnRemoteConfigLoaded();
    int CheckpointCount(int level);

    SaveLoadService& _saveLoad;
    IRemoteConfig& _remoteConfig;
    GameModeManager& _gameModeManager;
    WorldsDataService& _worldsData;
    WorldsSequenceController* _worldsSequenceController = nullptr;
    CheckpointData* _checkpointData = nullptr;
    std::map<GameModeType, std::string> _worldStorageKeys;
    LevelDatabase* _database = nullptr;
    bool _loggedMissingCheckpointData = false;
    engine::EventToken _remoteLoadedToken{};
    engine::Lifetime _lifetime;
};

}  // namespace game
