#pragma once
// The saved progress of every classic world, kept in memory and rewritten whole on every change. Worlds are
// numbered from 1; the getters answer for any world, giving 0, false or empty where there is no record.
#include <string_view>
#include <vector>

#include "framework/startup/IGameService.h"
#include "modes/levels/WorldData.h"

namespace game {

class SaveLoadService;

class WorldsDataService : public IGameService {
public:
    /// Saved key of the record list.
    static constexpr std::string_view SAVE_KEY = "worlds-data";

    /// Built without arguments; the save service is taken at Initialize.
    WorldsDataService() = default;
    /// Takes the save service, reads the saved list, reports ready. A saved text that does not parse is logged
    /// and read as an empty list; the text itself stays until the next write.
    void Initialize() override;

    ///@name Reads
    int GetCurrentCheckpoint(int world) const;
    int GetTime(int world) const;
    int GetDeathCount(int world) const;
    /// True when the world's result is invalid.
    bool GetResultValidity(int world) const;
    IntNullable GetHealth(int world) const;

    /// Pads the list with default records up to `world`, overwrites record `world` and saves the whole list.
    void SetCurrentCheckpoint(int world, int checkpoint, int timeInMilliseconds, int deathCount, bool resultIsInvalid,
                              IntNullable health);

private:
    const WorldData* Find(int world) const;

    std::vector<WorldData> _worldsData;
    SaveLoadService* _saveLoad = nullptr;
};

}  // namespace game
