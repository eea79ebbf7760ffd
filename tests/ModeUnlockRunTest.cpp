// The free countdown of a paid mode across app runs: the first run saves it from the run's start, a run a day later
// finds it over, saves the mode unlocked and lets the menu's block enter the mode.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// Whole seconds of the host's clock, with the fraction cut off, to be compared with the start time
// that the app saves.
int64_t HostNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The saved record of `productId`, or null.
nlohmann::json Record(const std::filesystem::path& dataDir, const std::string& productId) {
    // Null stands for a store that does not open, text that is not valid JSON, a record without
    // "tokens" and an unknown product alike. With exceptions turned off, a failed parse gives a
    // discarded value, which is_object rejects before contains is asked.
    engine::PrefsStore store;
    if (!store.Open(dataDir / "prefs.sqlite")) return nullptr;
    const auto saved = nlohmann::json::parse(store.GetString("mode_time_based_unlock_data"), nullptr, false);
    if (!saved.is_object() || !saved.contains("tokens")) return nullptr;
    for (const auto& token : saved["tokens"])
        if (token.value("Key", "") == productId) return token["Value"];
    return nullptr;
}

// Lines that cannot be parsed are skipped, and a missing file gives an empty list. The entries
// stay in file order, with "" for an event that has no "gamemode".
std::vector<std::string> EnteredModes(const std::filesystem::path& analytics) {
    std::vector<std::string> modes;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("service", "") == "firebase" && event.value("event", "") == "enter_mode")
            modes.push_back(event["params"].value("gamemode", ""));
    }
    return modes;
}

}  // namespace

TEST(ModeUnlockRun, TheCountdownSavedOnTheFirstRunIsOverADayLaterAndTheBlockEntersTheMode) {
    e2e::TempDir dir;
    const auto data = dir.path / "data";
    const auto script = dir.path / "click-slap-tower.json";
    std::ofstream(script) << R"({"events": [{"time": 4.0, "click": "Canvas/Modes/SlapTower"}]})";
    // Both runs share the data directory and the click script, so the second one finds what the
    // first one saved. They differ in their log and in the settings passed as extra. At 60 frames
    // a second, 480 frames leave 4 s after the click.
    auto run = [&](const std::string& log, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless",    "--frames",    "480",
                                         "--data-dir",    data.string(), "--input-script",
                                         script.string(), "--log",       (dir.path / log).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::RunFreewheel(args);
    };

    // The player turns down the store's offer that the locked block's click opens.
    std::ofstream(dir.path / "decline.json") << R"({"store": {"purchase": "cancel"}})";
    // The clock is read on both sides of the run, because the exact moment at which the countdown
    // starts inside it is not known here.
    const int64_t before = HostNow();
    const auto first = run("first.log", {"--settings", (dir.path / "decline.json").string()});
    const int64_t after = HostNow();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string firstLog = ReadFile(dir.path / "first.log");
    EXPECT_EQ(e2e::WithoutMissingSkinModels(firstLog).find("rror"), std::string::npos) << firstLog;
    const auto counting = Record(data, "slap_tower_mode");
    ASSERT_TRUE(counting.is_object()) << firstLog;
    // The default is the value that fails the check, so a record without "unlocked" does not pass
    // as a locked one. The same holds for the false default after the second run.
    EXPECT_FALSE(counting.value("unlocked", true));
    EXPECT_GE(counting.value("countdownStartTime", int64_t(0)), before);
    // The extra second allows for rounding: if the run ends at 100.7, HostNow gives 100, and a
    // start time rounded up to 101 still passes.
    EXPECT_LE(counting.value("countdownStartTime", int64_t(0)), after + 1);
    EXPECT_TRUE(EnteredModes(data / "analytics.jsonl").empty()) << "a locked block does not enter";

    std::ofstream(dir.path / "a-day-later.json")
        << R"({"clock": {"wallOffsetSeconds": 86401}, "store": {"purchase": "cancel"}})";
    const auto second = run("second.log", {"--settings", (dir.path / "a-day-later.json").string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string secondLog = ReadFile(dir.path / "second.log");
    EXPECT_EQ(e2e::WithoutMissingSkinModels(secondLog).find("rror"), std::string::npos) << secondLog;
    const auto unlocked = Record(data, "slap_tower_mode");
    ASSERT_TRUE(unlocked.is_object());
    EXPECT_TRUE(unlocked.value("unlocked", false));
    // The start time must be the one from the first run: reaching the end of the countdown does
    // not start it again.
    EXPECT_EQ(unlocked.value("countdownStartTime", int64_t(0)), counting.value("countdownStartTime", int64_t(0)));
    // The analytics file is shared by both runs and held no entry after the first, so the single
    // one expected here comes from the second.
    EXPECT_EQ(EnteredModes(data / "analytics.jsonl"), std::vector<std::string>{"SlapTower"}) << secondLog;
}
