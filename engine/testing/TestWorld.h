#pragma once
// A headless application with a simulated clock for tests: step frames or seconds, read the captured log, use a
// temporary data directory that is removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {
class Window;
}

namespace engine::testing {

/// Writes `text` to `path`, replacing the file.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class TestWorld {
public:
    struct Options {
        double frameStep = 1.0 / 60.0;
        /// Reuse this data directory (kept afterwards) instead of a fresh temporary one.
        std::filesystem::path dataDir;
        bool echoLog = false;
        double wallClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC, so dates are repeatable
    };
    /// Options of a world whose frames last `seconds`.
    static Options FrameStep(double seconds) {
        Options options;
        options.frameStep = seconds;
        return options;
    }
    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Application& App() { return *app_; }
    /// True when there is a display for window tests (the test script runs them under Xvfb).
    static bool HasDisplay();
    /// Opens a fixed-size window without vsync, so the frames render into it.
    Window& OpenWindow(int width, int height);
    /// Runs `frames` frames.
    void Step(int frames = 1);
    /// Runs frames until at least `seconds` of simulated time passed.
    void StepSeconds(double seconds);
    /// Runs frames until `condition` holds or `maxFrames` ran; returns whether it held.
    template <class F>
    bool StepUntil(F condition, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    ///@name Captured log
    const std::vector<LogEntry>& Log() const { return log_; }
    /// True when some message contains `text`.
    bool LogContains(std::string_view text) const;
    /// Number of messages that contain `text`.
    int LogCount(std::string_view text) const;
    /// Messages of the error and exception kinds.
    std::vector<std::string> Errors() const;
    void ClearLog() { log_.clear(); }

    const std::filesystem::path& DataDir() const { return dataDir_; }
    /// Ends the application (quit callbacks, preferences flushed) before the world goes away.
    void Shutdown();

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Application> app_;
    std::vector<LogEntry> log_;
    int sink_ = 0;
};

}  // namespace engine::testing
