/*
 * Keeps named dates in one map of unix seconds, which is parsed on first use and written back
 * whole after every change. Set and Get both go through EnsureLoaded, so the map exists before
 * either touches it. Get looks in the map first, then in a value saved under the bare name, which
 * it converts and adds to the map.
 */
#include "framework/persistence/TimestampService.h"

#include <limits>

#include "engine/core/Debug.h"
#include "framework/persistence/DataExtensions.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"

namespace game {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whole number of seconds in the invariant integer style: surrounding white space and one leading sign.
std::optional<int64_t> ParseSeconds(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tests before multiplying, so value never passes 2^63: after 922337203685477580 a final 8
        // is accepted and a 9 is refused.
        if (value > (uint64_t(std::numeric_limits<int64_t>::max()) + 1 - uint64_t(c - '0')) / 10) return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    // A magnitude of exactly 2^63 fits only with a minus sign.
    if (!negative && value > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
    // Negates while still unsigned, because 2^63 has no positive int64_t to negate.
    return negative ? int64_t(0 - value) : int64_t(value);
}

}  // namespace

TimestampService::TimestampService(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void TimestampService::Initialize() {
    onInitialized.Invoke();
}

void TimestampService::EnsureLoaded() {
    if (_timestamps) return;
    const std::string text = _saveLoad.GetString(TIMESTAMPS_SAVE_KEY);
    if (!text.empty()) {
        try {
            // If parsing throws, the assignment never happens and _timestamps stays unset.
            _timestamps = JsonHelper::DictionaryFromJson<std::string, int64_t>(text);
        } catch (const std::exception& e) {
            // A damaged value must not stop the features that ask for a date; it is replaced at the next save.
            engine::Debug::LogError(std::string("TimestampService: cannot read \"timestamps_data\": ") + e.what());
        }
    }
    // Gives an empty map after missing or damaged text, so callers may dereference it and the text
    // is not parsed again.
    if (!_timestamps) _timestamps.emplace();
}

void TimestampService::Save() {
    _saveLoad.Set(TIMESTAMPS_SAVE_KEY, JsonHelper::DictionaryToJson(*_timestamps));
}

void TimestampService::Set(const std::string& key, const engine::DateTime& value) {
    EnsureLoaded();
    _timestamps->Set(key, DataExtensions::ToUnixTime(value));
    Save();
}

std::optional<engine::DateTime> TimestampService::Get(const std::string& key,
                                                      std::optional<engine::DateTime> defaultValue) {
    EnsureLoaded();
    if (const int64_t* seconds = _timestamps->TryGet(key)) return engine::DateTime::FromUnixTimeSeconds(*seconds);
    const std::string old = _saveLoad.GetString(key);
    if (old.empty()) return defaultValue;
    // Plain seconds are tried first, so " -5 " gives -5; other text must parse as a date, or the
    // default is returned and nothing is saved.
    std::optional<int64_t> seconds = ParseSeconds(old);
    if (!seconds) {
        engine::DateTime parsed;
        if (!engine::DateTime::TryParse(old, parsed)) return defaultValue;
        seconds = DataExtensions::ToUnixTime(parsed);
    }
    // From now on the map answers for this key, and the old value is no longer consulted.
    _timestamps->Set(key, *seconds);
    Save();
    return engine::DateTime::FromUnixTimeSeconds(*seconds);
}

}  // namespace game
