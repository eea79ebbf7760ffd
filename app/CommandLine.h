#pragma once
// The freewheel command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    uint64_t frames = 0;              ///< 0: run until closed
    std::optional<double> frameStep;  ///< seconds per frame on a simulated clock
    std::string dataDir;
    std::string logFile;
    std::optional<uint32_t> seed;
    std::string inputScript;
    std::string remoteConfig;  ///< a values file, or "off"
    std::string scene;
    std::string settingsFile;
    std::string device;  ///< "desktop" or "mobile"
    std::string screenshot;
};

/// Parses argv; on a bad or unknown flag returns nullopt and fills `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The usage text.
std::string Usage();

}  // namespace app
