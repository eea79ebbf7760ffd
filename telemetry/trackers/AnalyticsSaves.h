#pragma once
// The persisted records of a mode visit and of a level run cut off by closing the app, and the count of level runs
// started. Each record is written to the preferences store as JSON as soon as it is set (the empty text when
// cleared), so what a pause saved survives the app being killed. Initialize reads both records back.
#include <optional>
#include <string_view>

#include "framework/startup/IGameService.h"
#include "telemetry/trackers/ModeStateAtClosingData.h"
#include "telemetry/trackers/StateAtAppClosingData.h"

namespace game {

class SaveLoadService;

class AnalyticsSaves : public IGameService {
public:
    ///@name Saved keys
    static constexpr std::string_view LEVEL_COUNT_KEY = "level_count";
    static constexpr std::string_view STATE_AT_APP_CLOSING_KEY = "state_at_app_closing";
    static constexpr std::string_view MODE_STATE_AT_CLOSING_KEY = "mode_state_at_closing";

    /// Keeps the save service; nothing is read until Initialize.
    explicit AnalyticsSaves(SaveLoadService& saveLoad);
    /// Reads both saved records (an empty text is none; a text that does not parse is logged and read as none),
    /// then reports ready.
    void Initialize() override;

    ///@name Level runs started, read and written through the store on every access (0 by default)
    int LevelCount() const;
    void SetLevelCount(int count);

    ///@name The cut-off records; setting one writes it at once
    const std::optional<StateAtAppClosingData>& StateAtAppClosing() const { return _stateAtAppClosing; }
    void SetStateAtAppClosing(const std::optional<StateAtAppClosingData>& state);
    const std::optional<ModeStateAtClosingData>& ModeStateAtClosing() const { return _modeStateAtClosing; }
    void SetModeStateAtClosing(const std::optional<ModeStateAtClosingData>& state);

private:
    template <class Record>
    std::optional<Record> Read(std::string_view key) const;

    SaveLoadService& _saveLoad;
    std::optional<StateAtAppClosingData> _stateAtAppClosing;
    std::optional<ModeStateAtClosingData> _modeStateAtClosing;
};

}  // namespace game
