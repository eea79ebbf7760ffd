/*
 * Keeps world progress in a list where world n sits at index n - 1. Initialize fills it from the
 * saved text, the getters look records up through Find, and SetCurrentCheckpoint changes the list
 * and saves it, so Initialize must come first.
 */
#include "modes/levels/WorldsDataService.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

void WorldsDataService::Initialize() {
    _saveLoad = &ServiceLocator::GetService<SaveLoadService>();
    const std::string saved = engine::PlayerPrefs::GetString(SAVE_KEY);
    if (!saved.empty()) {
        // Bad saved progress must not stop the start-up.
        try {
            _worldsData = JsonHelper::ListFromJson<WorldData>(saved);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("WorldsDataService: saved \"worlds-data\" could not be read (") +
                                    e.what() + "); starting with no world progress.");
            // Execution goes on to the event below, so listeners are told the service is ready
            // even after a failed read.
            _worldsData.clear();
        }
    }
    onInitialized.Invoke();
}

const WorldData* WorldsDataService::Find(int world) const {
    // With five records, worlds 1 to 5 pass; 0, -1 and 6 give null.
    if (world <= 0 || world > static_cast<int>(_worldsData.size())) return nullptr;
    // Points into the vector, so it must not be kept across a call that grows the list; the
    // getters copy their value out at once.
    return &_worldsData[world - 1];
}

int WorldsDataService::GetCurrentCheckpoint(int world) const {
    const WorldData* data = Find(world);
    return data ? data->currentCheckpoint : 0;
}

int WorldsDataService::GetTime(int world) const {
    const WorldData* data = Find(world);
    return data ? data->timeInMilliseconds : 0;
}

int WorldsDataService::GetDeathCount(int world) const {
    const WorldData* data = Find(world);
    return data ? data->deathCount : 0;
}

bool WorldsDataService::GetResultValidity(int world) const {
    const WorldData* data = Find(world);
    return data ? data->resultIsInvalid : false;
}

IntNullable WorldsDataService::GetHealth(int world) const {
    const WorldData* data = Find(world);
    return data ? data->health : IntNullable();
}

void WorldsDataService::SetCurrentCheckpoint(int world, int checkpoint, int timeInMilliseconds, int deathCount,
                                             bool resultIsInvalid, IntNullable health) {
    if (world <= 0) return;
    // A record's position is its world number, so gaps must be filled: world 5 on an empty list
    // adds five records, and the first four stay at their defaults.
    while (static_cast<int>(_worldsData.size()) < world)
        _worldsData.emplace_back();
    // Taken only after the padding, since growing the vector can move its records.
    WorldData& data = _worldsData[world - 1];
    data.currentCheckpoint = checkpoint;
    data.timeInMilliseconds = timeInMilliseconds;
    data.deathCount = deathCount;
    data.resultIsInvalid = resultIsInvalid;
    data.health = health;
    _saveLoad->Set(SAVE_KEY, JsonHelper::ListToJson(_worldsData));
}

}  // namespace game
