#pragma once
// Runs the freewheel binary for end-to-end tests.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs freewheel with `args`; `env` entries ("NAME=value", or "NAME=" to unset) change its environment.
RunResult RunFreewheel(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

/// Runs freewheel with `args` and kills it hard (SIGKILL, as a phone ends an app in the background) as soon as
/// `ready` holds, asked every 20 ms while it runs; after `limitSeconds` it is killed all the same. A run that ends
/// first reports its own exit; a killed one reports 128 + SIGKILL.
RunResult RunFreewheelUntilKilled(const std::vector<std::string>& args, const std::function<bool()>& ready,
                                  double limitSeconds = 120);

/// The text saved under `key` in the preferences file of a data directory, read without writing to it, so it can
/// be asked while the app runs; empty when the file or the key is missing.
std::string SavedTextNow(const std::filesystem::path& dataDir, const std::string& key);

/// `log` without the lines saying that a skin has no model: the shipped skins have none yet, so every vehicle says
/// so for its two skins and keeps showing the fallback models.
std::string WithoutMissingSkinModels(const std::string& log);

/// The whole of `file`; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
/// The analytics service's events named `name` in the analytics.jsonl of `dataDir`, in order (the second
/// analytics service gets a copy of each).
std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& dataDir, const std::string& name);
/// The lines of `log` that report an error or an exception.
std::vector<std::string> ErrorLines(const std::string& log);

/// A fresh temporary directory, removed by the destructor.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

}  // namespace e2e
