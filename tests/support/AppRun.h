#pragma once
// Runs the freewheel binary for end-to-end tests.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs freewheel with `args`; `env` entries ("NAME=value", or "NAME=" to unset) change its environment.
RunResult RunFreewheel(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

/// `log` without the lines saying that a skin has no model: the shipped skins have none yet, so every vehicle says
/// so for its two skins and keeps showing the fallback models.
std::string WithoutMissingSkinModels(const std::string& log);

/// A fresh temporary directory, removed by the destructor.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

}  // namespace e2e
