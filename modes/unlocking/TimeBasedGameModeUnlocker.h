#pragma once
// The free countdowns of the paid modes: one saved record per product, started the first time the product is seen
// unbought, and a running countdown per record not yet completed.
//
// Built by GameModeDataStore with the products of the paid modes that are not bought. onTimeisUp is raised with the
// product id when a countdown completes, while the app runs or (for time spent with the app closed) at once inside
// StartTimers; marking the record unlocked is the caller's (UnlockMode). Records are never removed. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "framework/persistence/Dictionary.h"
#include "framework/timers/QuestsTimer.h"
#include "modes/unlocking/GameModeTimeBasedUnlockData.h"

namespace game {

class SaveLoadService;
class UpdateContext;

class TimeBasedGameModeUnlocker {
public:
    /// Raised with the product id whose countdown has completed.
    engine::Event<const std::string&> onTimeisUp;
    /// The saved records.
    static constexpr std::string_view SAVE_KEY = "mode_time_based_unlock_data";

    /// Loads the records, starts a countdown now for every given product without one (and for records never
    /// started) and saves when that changed anything. Saved text that cannot be read is logged and counts as no
    /// records; it stays stored until the next save.
    TimeBasedGameModeUnlocker(SaveLoadService& saveLoad, const std::vector<std::string>& productIds,
                              UpdateContext& updateContext);
    ~TimeBasedGameModeUnlocker();
    TimeBasedGameModeUnlocker(const TimeBasedGameModeUnlocker&) = delete;
    TimeBasedGameModeUnlocker& operator=(const TimeBasedGameModeUnlocker&) = delete;

    /// The record's unlocked flag; false without a record.
    bool ModeIsUnlock(const std::string& productId) const;
    /// Marks the product's record unlocked and saves; nothing without a record.
    void UnlockMode(const std::string& productId);
    /// Whole seconds left on the product's running countdown; 0 when none runs.
    int GetRemainingSeconds(const std::string& productId) const;
    /// Rebuilds the countdowns of the records not yet unlocked with the given lengths (seconds per product id);
    /// a record without a length gets none, one already over raises onTimeisUp at once.
    void StartTimers(const std::map<std::string, int>& secondsToUnlockPerMode);
    /// Writes the records and flushes them at once.
    void SaveData();

    /// The saved record of a product, or null (for the menu's tests and diagnostics).
    const GameModeTimeBasedUnlockData* GetData(const std::string& productId) const {
        return _modeUnlockDataMap.TryGet(productId);
    }

private:
    void LoadData();
    void DisposeTimers();
    static int64_t Now();

    SaveLoadService& _saveLoad;
    engine::Ref<UpdateContext> _updateContext;
    Dictionary<std::string, GameModeTimeBasedUnlockData> _modeUnlockDataMap;
    std::map<std::string, std::unique_ptr<QuestsTimer>> _timers;
    std::map<std::string, int> _secondsToUnlockPerMode;
    // Ended with the unlocker: a timer's end event raised after that finds nothing to call.
    engine::Lifetime _lifetime;
};

}  // namespace game
