/*
 * These are compile-time constants that need no instance; the texts are views of literals, so
 * copying one allocates nothing.
 */
#pragma once
// Key prefixes and fixed texts that several features share.
#include <string_view>

namespace game {

struct Constants {
    static constexpr std::string_view BEST_TIME_WORLD = "best-time-world-";
    static constexpr int NINE_NINES = 999999999;
    // This text is itself the start of BEST_TIME_WORLD, so a prefix test against it also matches
    // those longer keys.
    static constexpr std::string_view BEST_TIME = "best-time";
    static constexpr std::string_view CURRENT_WORLD = "current-world";
    static constexpr std::string_view CAPYBARA_CURRENT_WORLD = "capybara_current-world";
    static constexpr std::string_view GOTHIC_CURRENT_WORLD = "gothic_current-world";
    static constexpr std::string_view KEY_PREFAB_PATH = "Prefabs/BotKey";
    static constexpr std::string_view KEYS_ON_BOTS_ENABLED_KEY = "keys_on_bots_enabled";
    static constexpr std::string_view LEVEL_DATABASE_VERSION_KEY = "level_database_version";
};

}  // namespace game
