/*
 * Holds the two cut-off records in memory and mirrors them as JSON in the save store. Initialize
 * fills both through Read and only then raises onInitialized, so a subscriber finds them ready.
 * The setters change the memory copy and the stored text together, while the level count has no
 * copy here and goes to the store each time.
 */
#include "telemetry/trackers/AnalyticsSaves.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/persistence/SaveLoadService.h"

namespace game {

AnalyticsSaves::AnalyticsSaves(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void AnalyticsSaves::Initialize() {
    // The records are read separately, so a damaged one leaves the other intact.
    _stateAtAppClosing = Read<StateAtAppClosingData>(STATE_AT_APP_CLOSING_KEY);
    _modeStateAtClosing = Read<ModeStateAtClosingData>(MODE_STATE_AT_CLOSING_KEY);
    onInitialized.Invoke();
}

template <class Record>
std::optional<Record> AnalyticsSaves::Read(std::string_view key) const {
    const std::string text = _saveLoad.GetString(key);
    if (text.empty()) return std::nullopt;
    // A damaged record must not stop the start-up; the next pause writes a sound one over it.
    try {
        return engine::FromJson<Record>(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("AnalyticsSaves: saved \"" + std::string(key) + "\" could not be read (" + e.what() +
                                "); there is no record.");
        return std::nullopt;
    }
}

int AnalyticsSaves::LevelCount() const {
    return _saveLoad.GetInt(LEVEL_COUNT_KEY, 0);
}

void AnalyticsSaves::SetLevelCount(int count) {
    _saveLoad.Set(LEVEL_COUNT_KEY, count);
}

void AnalyticsSaves::SetStateAtAppClosing(const std::optional<StateAtAppClosingData>& state) {
    _stateAtAppClosing = state;
    // Clearing writes an empty text, which Read takes as no record without logging an error.
    _saveLoad.Set(STATE_AT_APP_CLOSING_KEY, state ? engine::ToJson(*state) : std::string());
}

void AnalyticsSaves::SetModeStateAtClosing(const std::optional<ModeStateAtClosingData>& state) {
    _modeStateAtClosing = state;
    _saveLoad.Set(MODE_STATE_AT_CLOSING_KEY, state ? engine::ToJson(*state) : std::string());
}

}  // namespace game
