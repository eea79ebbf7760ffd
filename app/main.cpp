// freewheel: starts the game in a window, or headless for tests and tools.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/GameEntry.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;  // set from the signal handler, read by the frame loop

// Only sets a flag, since little else is allowed in a signal handler. The frame loop finishes its
// current Tick, then the screenshot and Shutdown still run.
void OnSignal(int) {
    g_stopSignal = 1;
}

// An empty variable counts as unset. The last fallback depends on the directory the program was
// started from.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "freewheel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "freewheel";
    return std::filesystem::current_path() / "freewheel-data";
}

}  // namespace

// Exit status: 2 for a bad command line or an unknown scene, 1 when the display, log file, window,
// input script or screenshot fails, otherwise 0.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Scanned ahead of parsing, so help is shown even when other arguments are wrong;
    // ParseCommandLine would reject both spellings as unknown.
    for (auto& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << app::Usage();
            return 0;
        }
    std::string error;
    auto cl = app::ParseCommandLine(args, error);
    if (!cl) {
        std::cerr << "freewheel: " << error << "\n" << app::Usage();
        return 2;
    }
    if (!cl->headless && !engine::Window::DisplayAvailable()) {
        std::cerr << "freewheel: no display found (DISPLAY is not set).\n"
                     "Run it headless instead: freewheel --headless --frames 600\n";
        return 1;
    }
    if (!cl->logFile.empty() && !engine::Debug::SetLogFile(cl->logFile)) {
        std::cerr << "freewheel: cannot open the log file '" << cl->logFile << "'\n";
        return 1;
    }

    engine::ApplicationSettings settings;
    settings.headless = cl->headless;
    // Giving a frame step puts a window run on the simulated clock too. At the default step, 600
    // frames are 10 simulated seconds.
    settings.simulatedClock = cl->headless || cl->frameStep.has_value();
    settings.frameStep = cl->frameStep.value_or(1.0 / 60.0);
    settings.dataDir = cl->dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cl->dataDir);

    // The conversion to int wraps for large seeds (4294967295 becomes -1), so different seeds stay
    // different. Without --seed the generator is left as it is.
    if (cl->seed) engine::Random::InitState(int(*cl->seed));
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    int status = 0;
    {
        engine::Application application(settings);
        if (!cl->headless) {
            // A display can be present and the window still fail to open, so the exception becomes
            // a message and status 1.
            try {
                application.AddSystem<engine::Window>(engine::WindowSettings{});
            } catch (const std::exception& e) {
                std::cerr << "freewheel: " << e.what() << "\nRun it headless instead: freewheel --headless\n";
                return 1;
            }
        }
        // Input is polled before everything else that reads it.
        auto& input = application.GetOrAddSystem<engine::InputSystem>();
        if (!cl->inputScript.empty()) {
            auto script = engine::InputScript::Load(cl->inputScript);
            if (!script) {
                std::cerr << "freewheel: cannot use the input script '" << cl->inputScript << "' (see the log)\n";
                return 1;
            }
            input.SetScript(std::move(*script));
        }
        input.SetMouseActsAsTouch(cl->device == "mobile");
        // Null in a headless run, which adds no Window; input then comes without SDL events.
        if (auto* window = application.GetSystem<engine::Window>()) {
            input.SetScreenSize(window->GetWidth(), window->GetHeight());
            engine::StartSdlTextInput(input);
            // The size is asked for at each event, not captured, so a changed window size is
            // picked up. `input` and `window` are captured without ownership and must outlive this
            // handler.
            window->onSdlEvent().Add([&input, window](const SDL_Event& e) {
                engine::FeedSdlEvent(input, e, window->GetWidth(), window->GetHeight());
            });
        }
        engine::SceneFiles::Install();
        // Checked before StartGame, so a mistyped scene name ends the run before any frame.
        if (!cl->scene.empty() && !engine::SceneManager::SceneExists(cl->scene)) {
            std::cerr << "freewheel: there is no scene named '" << cl->scene << "'\n";
            return 2;
        }
        game::GameOptions options;
        options.remoteConfig = cl->remoteConfig;
        options.sceneOverride = cl->scene;
        options.settingsFile = cl->settingsFile;
        options.device = cl->device;
        game::StartGame(application, options);
        uint64_t frames = 0;
        // The limit is tested before each Tick: with --frames 3 the loop runs at counts 0, 1 and
        // 2. A limit of 0 means none.
        while (!application.IsQuitRequested() && !g_stopSignal && (cl->frames == 0 || frames < cl->frames)) {
            application.Tick();
            ++frames;
        }
        // Has to come before Shutdown, while the window system is still up. A failure only changes
        // the exit status, so the shutdown below still happens.
        if (!cl->screenshot.empty() && !engine::Screenshot::CaptureToFile(cl->screenshot)) {
            std::cerr << "freewheel: could not write the screenshot '" << cl->screenshot << "'"
                      << (cl->headless ? " (screenshots need a window run)" : "") << "\n";
            status = 1;
        }
        application.Shutdown();
    }
    // Placed after the block so that the Application's destructor runs while the chosen log file
    // is still set.
    engine::Debug::SetLogFile("");
    return status;
}
