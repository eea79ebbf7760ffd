#pragma once
// Test support for the start-up: runs StartGame on a TestWorld with stand-in settings and server values written
// to the world's data directory, and records when each log line and scene load happened on the engine clock.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/testing/TestWorld.h"
#include "startup/GameEntry.h"

namespace game::testing {

/// One run of the game's start-up on a headless world.
class StartupRun {
public:
    struct Timed {
        std::string text;
        double time;  ///< engine clock, seconds since the world started
    };

    StartupRun() {
        _sink = engine::Debug::AddSink([this](const engine::LogEntry& e) { _log.push_back({e.message, Now()}); });
        engine::SceneManager::sceneLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
            _scenes.push_back({scene.GetName(), Now()});
        });
    }
    ~StartupRun() {
        engine::Debug::RemoveSink(_sink);
        world.Shutdown();
    }
    StartupRun(const StartupRun&) = delete;
    StartupRun& operator=(const StartupRun&) = delete;

    /// Starts the game with `settings` over the shipped defaults and `remoteValues` as the server's file (null:
    /// the shipped file; the text "off": a server that never answers).
    void Start(const engine::Json& settings = engine::Json::object(), const engine::Json& remoteValues = nullptr,
               std::string sceneOverride = {}) {
        GameOptions options;
        const auto settingsFile = world.DataDir() / "test-settings.json";
        engine::testing::WriteFile(settingsFile, engine::DumpJson(settings));
        options.settingsFile = settingsFile.string();
        if (remoteValues.is_string()) {
            options.remoteConfig = remoteValues.get<std::string>();
        } else if (!remoteValues.is_null()) {
            const auto valuesFile = world.DataDir() / "test-remote-config.json";
            engine::testing::WriteFile(valuesFile, engine::DumpJson(remoteValues));
            options.remoteConfig = valuesFile.string();
        }
        options.sceneOverride = std::move(sceneOverride);
        StartGame(world.App(), options);
    }

    /// The engine clock now (-1 once the world has shut down).
    double Now() {
        engine::Application* app = engine::Application::Current();
        return app ? app->GetClock().Now() : -1;
    }
    /// Time of the first log line containing `text`, or -1.
    double TimeOf(std::string_view text) const {
        for (auto& line : _log)
            if (line.text.find(text) != std::string::npos) return line.time;
        return -1;
    }
    /// Position of the first log line containing `text` in the log, or -1.
    int IndexOf(std::string_view text) const {
        for (size_t i = 0; i < _log.size(); ++i)
            if (_log[i].text.find(text) != std::string::npos) return int(i);
        return -1;
    }
    /// Scene loads of `name` so far.
    int LoadsOf(std::string_view name) const {
        int n = 0;
        for (auto& s : _scenes)
            n += s.text == name ? 1 : 0;
        return n;
    }
    /// Time of the first load of `name`, or -1.
    double LoadTimeOf(std::string_view name) const {
        for (auto& s : _scenes)
            if (s.text == name) return s.time;
        return -1;
    }

    engine::testing::TestWorld world;

private:
    std::vector<Timed> _log;
    std::vector<Timed> _scenes;
    int _sink = 0;
};

}  // namespace game::testing
