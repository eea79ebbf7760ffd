#pragma once
// Test support for the level and mode trackers: the analytics events the game sent, written out one a line, and a
// level run of the classic obby (the race's rig with the player registered, the analytics saves, the key stock and
// a run object holding the stopwatch, the death counter, the restarter and the level tracker).
#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/testing/TestComponents.h"
#include "meta/keys/KeyCollectionService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/testing/RaceRig.h"
#include "player/registry/PlayerService.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "telemetry/trackers/AnalyticsSaves.h"
#include "telemetry/trackers/LevelAnalytics.h"

namespace game {

// Readable records in test failures.
inline void PrintTo(const StateAtAppClosingData& d, std::ostream* os) {
    *os << engine::ToJson(d);
}
inline void PrintTo(const ModeStateAtClosingData& d, std::ostream* os) {
    *os << engine::ToJson(d);
}

}  // namespace game

namespace game::testing {

/// The analytics events named `names` sent so far, in order, as `name key=value ...` with texts quoted, so an
/// integer sent as text shows.
inline std::vector<std::string> SentEvents(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        std::string line = name;
        for (const sdk::FirebaseParameter& p : params) {
            line += " " + p.name + "=";
            if (const auto* text = std::get_if<std::string>(&p.value))
                line += "\"" + *text + "\"";
            else if (const auto* number = std::get_if<int64_t>(&p.value))
                line += std::to_string(*number);
            else
                line += std::to_string(std::get<double>(p.value));
        }
        out.push_back(std::move(line));
    }
    return out;
}

class TrackerRig : public RaceRig {
public:
    TrackerRig() {
        ServiceLocator& locator = *ServiceLocator::Current();
        SaveLoadService& save = ServiceLocator::GetService<SaveLoadService>();
        locator.Register<IRemoteConfig>(remote);
        locator.Register<PlayerService>(players);
        locator.Register<WorldsSequenceController>(std::make_unique<WorldsSequenceController>(*levels));
        ServiceLocator::GetService<WorldsSequenceController>().Initialize();
        levels->Initialize();
        locator.Register<AnalyticsSaves>(std::make_unique<AnalyticsSaves>(save));
        saves = &ServiceLocator::GetService<AnalyticsSaves>();
        locator.Register<KeyCollectionService>(std::make_unique<KeyCollectionService>(save));
        keys = &ServiceLocator::GetService<KeyCollectionService>();
    }
    /// The scene's objects go before the services this rig holds.
    ~TrackerRig() { world.Shutdown(); }

    /// Reads the saves, enters `mode` with a level of `count` checkpoints (those up to `restored` already reached,
    /// as a restored run has them) and the run's parts, and lets the tracker start.
    void StartRun(GameModeType mode, int count, int restored = 0) {
        saves->Initialize();
        StartLevel(mode, count);
        if (restored > 0) checkpointsManager->UpdateProgress(restored);
        players.RegisterPlayer(player->GetTransform());
        engine::GameObject* run = engine::GameObject::Create("Run");
        stopWatch = run->AddComponent<StopWatch>();
        deathCounter = run->AddComponent<DeathCounter>();
        restarter = run->AddComponent<Restarter>();
        tracker = TestComponents::Add<LevelAnalytics>(
            *run, R"({"_stopWatch": 1, "_checkpointManager": 2, "_restarter": 3, "_deathCounter": 4})",
            {{1, stopWatch}, {2, checkpointsManager}, {3, restarter}, {4, deathCounter}});
        world.Step(2);  // the tracker's start, then the frame it waits
    }
    /// Sets what the run's stopwatch and death counter show.
    void SetRun(int seconds, int deaths) {
        stopWatch->Setup(seconds * 1000, false);
        deathCounter->Setup(deaths);
    }

    PlayerService players;
    AnalyticsSaves* saves = nullptr;
    KeyCollectionService* keys = nullptr;
    StopWatch* stopWatch = nullptr;
    DeathCounter* deathCounter = nullptr;
    Restarter* restarter = nullptr;
    LevelAnalytics* tracker = nullptr;
};

}  // namespace game::testing
