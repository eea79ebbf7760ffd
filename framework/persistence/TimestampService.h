#pragma once
// Named dates kept together as unix seconds in one saved JSON value ("timestamps_data", the dictionary shape).
// Loaded at the first Get or Set and rewritten whole on every change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "framework/persistence/Dictionary.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class TimestampService : public IGameService {
public:
    static constexpr std::string_view TIMESTAMPS_SAVE_KEY = "timestamps_data";

    explicit TimestampService(SaveLoadService& saveLoad);
    /// Reports ready at once; nothing is loaded yet.
    void Initialize() override;
    /// Stores the time under the name (whole unix seconds) and saves the map.
    void Set(const std::string& key, const engine::DateTime& value);
    /// The stored time (UTC), else a value kept under its own key by older versions (moved into the map), else
    /// `defaultValue`.
    std::optional<engine::DateTime> Get(const std::string& key, std::optional<engine::DateTime> defaultValue);

private:
    void EnsureLoaded();
    void Save();

    SaveLoadService& _saveLoad;
    std::optional<Dictionary<std::string, int64_t>> _timestamps;
};

}  // namespace game
