#pragma once
// Typed reads and writes of single saved keys in the preferences store. Every write made through it also
// increments the save counter and stores it under "save-ID"; reads never touch the counter.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

/// An empty component on a persistent object; the save service keeps it as a place to run routines.
class CoroutineContext : public engine::Component {};

class SaveLoadService : public IGameService {
public:
    /// Key of the save counter.
    static constexpr std::string_view SAVE_ID = "save-ID";

    /// Built without arguments; the counter is read by Initialize.
    SaveLoadService() = default;
    /// Number of saved best times the leaderboards would read; unused.
    static constexpr int DEFAULT_BEST_TIME_WORLD_COUNT = 11;
    /// Reads the save counter, logs it, makes the persistent "CoroutineContext" object, then reports ready.
    void Initialize() override;

    ///@name Reads
    /// The stored text, or empty when the key is absent.
    std::string GetString(std::string_view key) const;
    /// The stored integer, or `defaultValue`.
    int GetInt(std::string_view key, int defaultValue) const;
    /// True when the stored integer is 1 (an absent key reads as `defaultValue`).
    bool GetBool(std::string_view key, bool defaultValue) const;

    ///@name Writes: each increments and stores the save counter
    /// Stores a text.
    void Set(std::string_view key, std::string_view value);
    /// Stores an integer.
    void Set(std::string_view key, int value);
    /// Stores a bool as the integer 1 or 0.
    void Set(std::string_view key, bool value);
    /// Stores a text (overload for literals, which would otherwise pick the bool form).
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    /// Does nothing: the store commits every frame; callers call it after saves that must not be lost.
    void ForceSync() {}

private:
    void NextSaveId();
    void CountSave();

    int _saveId = 0;
    bool _loadFromGP = false;  // always false: no platform save is loaded
    engine::Ref<CoroutineContext> _coroutineContext;
};

}  // namespace game
