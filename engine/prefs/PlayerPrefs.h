#pragma once
// The game's preferences, shaped like the original engine's PlayerPrefs: 32-bit int, float and string values by
// key. Every call goes to the current PrefsStore. Until Open() that is an in-memory store with no file, so code
// that runs before the data directory is known reads defaults instead of crashing.
//
// The Application calls Flush() at the end of every frame and on pause and quit; it costs a bool check when
// nothing changed. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    ///@name Values; reading a key written with another type gives the default
    static void SetInt(std::string_view key, std::int32_t value);                     ///< Stores an int under `key`.
    static void SetFloat(std::string_view key, float value);                          ///< Stores a float under `key`.
    static void SetString(std::string_view key, std::string_view value);              ///< Stores a string under `key`.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);  ///< The int.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);           ///< The float.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});  ///< The string.
    static bool HasKey(std::string_view key);     ///< Whether any value is stored under `key`.
    static void DeleteKey(std::string_view key);  ///< Removes `key` and its value.
    static void DeleteAll();                      ///< Removes every key.
    /// Writes every change to the file now, even right after a failed write.
    static void Save();

    ///@name The current store
    /// Opens `file` as the current store in place of what it held (see PrefsStore::Open).
    static bool Open(const std::filesystem::path& file);
    /// Flushes and closes the file; the current store is then an empty in-memory one.
    static void Close();
    /// Commits the changes made since the last flush, if any (once a second after a failed write); true when
    /// nothing is left to write.
    static bool Flush();
    /// The current store.
    static PrefsStore& Current();
};

}  // namespace engine
