/*
 * Forwards each static call to one process-wide PrefsStore and keeps no state of its own, so
 * caching, typing and error handling are all the store's.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

// The store is built on the first call, whoever makes it, and its destructor at exit closes it,
// which saves pending changes.
PrefsStore& PlayerPrefs::Current() {
    // The one store behind the facade; it lives for the whole run.
    static PrefsStore store;
    return store;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Current().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
// The store's success flag is dropped here; callers who need it use Flush, which may hold back for
// a while after a failure.
void PlayerPrefs::Save() {
    Current().Save();
}

// On false the store stays usable in memory, without a file.
bool PlayerPrefs::Open(const std::filesystem::path& file) {
    return Current().Open(file);
}
void PlayerPrefs::Close() {
    Current().Close();
}
bool PlayerPrefs::Flush() {
    return Current().Flush();
}

}  // namespace engine
