/*
 * Runs an Application for tests: headless, on a simulated clock, with its log messages copied into
 * log_. The constructor picks the data directory, hooks the log and only then creates the
 * application; the destructor takes these down in reverse. Stepping ticks the application, and the
 * log queries scan what the sink has gathered so far.
 */
#include "engine/testing/TestWorld.h"
#include "engine/render/Window.h"

#include <cstdlib>
#include <random>

namespace engine::testing {

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) {
    if (options.dataDir.empty()) {
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's directory.
        std::random_device rd;
        dataDir_ =
            std::filesystem::temp_directory_path() / ("freewheel-test-" + std::to_string(rd()) + std::to_string(rd()));
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
    }
    // Added before the application exists, so messages from its construction are captured too. The
    // lambda holds `this`, which fits a world that cannot be copied.
    sink_ = Debug::AddSink([this](const LogEntry& e) { log_.push_back(e); });
    Debug::SetStderrEnabled(options.echoLog);
    ApplicationSettings settings;
    settings.headless = true;
    settings.simulatedClock = true;
    settings.frameStep = options.frameStep;
    settings.dataDir = dataDir_;
    settings.wallClockStart = options.wallClockStart;
    app_ = std::make_unique<Application>(settings);
}

TestWorld::~TestWorld() {
    // The application goes first, while the sink is still attached and the data directory still
    // exists, so its last messages and writes have somewhere to go.
    Shutdown();
    Debug::RemoveSink(sink_);
    Debug::SetStderrEnabled(true);
    if (ownsDataDir_) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestWorld::Shutdown() {
    // Resetting an empty pointer does nothing, so the destructor can follow an explicit Shutdown.
    // Stepping needs app_ and must not come after it.
    app_.reset();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        app_->Tick();
}

void TestWorld::StepSeconds(double seconds) {
    // The nanosecond of slack absorbs rounding in the summed clock: if four 0.25 s frames came to
    // 0.9999999999, one second would still take four frames, not five.
    double end = app_->GetClock().Now() + seconds - 1e-9;
    while (app_->GetClock().Now() < end)
        app_->Tick();
}

bool TestWorld::LogContains(std::string_view text) const {
    return LogCount(text) > 0;
}

int TestWorld::LogCount(std::string_view text) const {
    int n = 0;
    for (auto& e : log_)
        n += e.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<std::string> TestWorld::Errors() const {
    std::vector<std::string> out;
    for (auto& e : log_)
        if (e.type == LogType::Error || e.type == LogType::Exception) out.push_back(e.message);
    return out;
}

bool TestWorld::HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

Window& TestWorld::OpenWindow(int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.resizable = false;
    return App().AddSystem<Window>(settings);
}

}  // namespace engine::testing
