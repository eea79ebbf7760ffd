/*
 * Keeps a saved start time and unlocked flag per product and derives the running timers from them.
 * The constructor loads and completes the records, but nothing counts down until StartTimers
 * supplies the lengths. Time left is worked out from the stored start and the server clock, so
 * time with the app closed counts. A countdown that ends just raises onTimeisUp; the flag changes
 * when a caller answers with UnlockMode.
 */
#include "modes/unlocking/TimeBasedGameModeUnlocker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Debug.h"
#include "framework/persistence/DataExtensions.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/UpdateContext.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

TimeBasedGameModeUnlocker::TimeBasedGameModeUnlocker(SaveLoadService& saveLoad,
                                                     const std::vector<std::string>& productIds,
                                                     UpdateContext& updateContext)
    : _saveLoad(saveLoad), _updateContext(&updateContext) {
    LoadData();
    const int64_t now = Now();
    bool changed = false;
    for (const auto& [productId, data] : _modeUnlockDataMap.Items()) {
        if (data.countdownStartTime != 0) continue;
        // A start time of 0 means never started. Items() is walked read-only, so the record is
        // fetched again to write it; no key is added, which keeps the walk valid.
        _modeUnlockDataMap.TryGet(productId)->countdownStartTime = now;
        changed = true;
    }
    for (const std::string& productId : productIds) {
        if (_modeUnlockDataMap.ContainsKey(productId)) continue;
        _modeUnlockDataMap.Add(productId, GameModeTimeBasedUnlockData{false, now});
        changed = true;
    }
    if (changed) SaveData();
}

TimeBasedGameModeUnlocker::~TimeBasedGameModeUnlocker() {
    // Ended before the timers go, so an event raised during their disposal cannot call into an
    // unlocker being destroyed.
    _lifetime.End();
    DisposeTimers();
}

void TimeBasedGameModeUnlocker::LoadData() {
    const std::string json = _saveLoad.GetString(SAVE_KEY);
    if (json.empty()) return;
    try {
        std::optional<Dictionary<std::string, GameModeTimeBasedUnlockData>> saved =
            JsonHelper::DictionaryFromJson<std::string, GameModeTimeBasedUnlockData>(json);
        if (saved) _modeUnlockDataMap = std::move(*saved);
    } catch (const std::exception& e) {
        // The text stays stored until the next save, so nothing is lost by reading on without it.
        engine::Debug::LogError("TimeBasedGameModeUnlocker: cannot read \"" + std::string(SAVE_KEY) +
                                "\", starting with no countdowns: " + e.what());
        _modeUnlockDataMap.Clear();
    }
}

bool TimeBasedGameModeUnlocker::ModeIsUnlock(const std::string& productId) const {
    const GameModeTimeBasedUnlockData* data = _modeUnlockDataMap.TryGet(productId);
    return data && data->unlocked;
}

void TimeBasedGameModeUnlocker::UnlockMode(const std::string& productId) {
    GameModeTimeBasedUnlockData* data = _modeUnlockDataMap.TryGet(productId);
    if (!data) return;
    data->unlocked = true;
    SaveData();
}

int TimeBasedGameModeUnlocker::GetRemainingSeconds(const std::string& productId) const {
    auto it = _timers.find(productId);
    if (it == _timers.end()) return 0;
    // Cut toward zero, so 59.9 seconds left reads as 59.
    return int(std::trunc(it->second->secondsUntilQuestsUpdateLeft));
}

void TimeBasedGameModeUnlocker::StartTimers(const std::map<std::string, int>& secondsToUnlockPerMode) {
    DisposeTimers();
    _secondsToUnlockPerMode = secondsToUnlockPerMode;
    const int64_t now = Now();
    UpdateContext* context = _updateContext.Get();
    for (const auto& [productId, data] : _modeUnlockDataMap.Items()) {
        if (data.unlocked) continue;
        auto seconds = _secondsToUnlockPerMode.find(productId);
        if (seconds == _secondsToUnlockPerMode.end()) continue;
        // A length of 86400 started 3600 seconds ago leaves 82800. The sum is 64-bit, since a Unix
        // time plus a length could overflow an int.
        const int64_t left = int64_t(seconds->second) + data.countdownStartTime - now;
        if (left <= 0) {
            // Raised inside the loop: a handler calling UnlockMode changes a flag but no keys, so
            // the walk goes on. It comes before the context check, so a finished countdown is
            // reported even when no timer can be made.
            onTimeisUp.Invoke(productId);
            continue;
        }
        if (!context) continue;
        auto timer = std::make_unique<QuestsTimer>(*context, int(std::min<int64_t>(left, INT_MAX)), true);
        // Copied for the handler, which outlives this loop's reference to the key.
        const std::string id = productId;
        timer->onQuestsTimeLeft.Add(_lifetime, [this, id] { onTimeisUp.Invoke(id); });
        _timers[productId] = std::move(timer);
    }
}

void TimeBasedGameModeUnlocker::SaveData() {
    _saveLoad.Set(SAVE_KEY, JsonHelper::DictionaryToJson(_modeUnlockDataMap));
    _saveLoad.ForceSync();
}

void TimeBasedGameModeUnlocker::DisposeTimers() {
    for (auto& [productId, timer] : _timers)
        timer->Dispose();
    _timers.clear();
}

int64_t TimeBasedGameModeUnlocker::Now() {
    return DataExtensions::ToUnixTime(sdk::WebPlatform::GetServerTime());
}

}  // namespace game
