// World 1 ridden through the app with its committed input script, in two runs on one fresh data directory: the
// first rides from the menu through checkpoint 2 and quits; the second resumes there, rides to the finish and
// presses Next, which moves the game on to world 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// The saved world records and the keys around them after a run.
struct Saved {
    nlohmann::json worlds;
    int bestTimeWorld1 = 0;
    int currentWorld = 0;
};
Saved ReadSaved(const std::filesystem::path& dir) {
    engine::PrefsStore store;
    EXPECT_TRUE(store.Open(dir / "prefs.sqlite"));
    Saved saved;
    saved.worlds = nlohmann::json::parse(store.GetString("worlds-data", "{}"), nullptr, false)["Items"];
    saved.bestTimeWorld1 = store.GetInt("best-time-world-1", 0);
    saved.currentWorld = store.GetInt("current-world", 0);
    return saved;
}

e2e::RunResult Ride(const e2e::TempDir& dir, const std::filesystem::path& remote, const char* script, const char* log) {
    return e2e::RunFreewheel({"--headless", "--frames", "3000", "--remote-config", remote.string(), "--input-script",
                              std::string(FW_SOURCE_DIR "/tests/data/") + script, "--data-dir", dir.path.string(),
                              "--log", (dir.path / log).string()});
}

void ExpectCleanLog(const std::string& log) {
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;
    EXPECT_EQ(log.find("Content error"), std::string::npos) << log;
}

}  // namespace

TEST(WorldOneRun, HeadlessAHalfRunResumesAtItsCheckpointAndTheFinishMovesOnToWorldTwo) {
    e2e::TempDir dir;
    // The shipped remote values with progress saving pinned on, and Next going on to world 2 rather than the menu.
    auto values = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/remote-config.json"));
    values["save_level_progress"] = true;
    values["go_to_main_menu_after_first_level"] = false;
    const auto remote = dir.path / "remote.json";
    std::ofstream(remote) << values.dump();

    auto r = Ride(dir, remote, "world1-first-half.json", "first.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectCleanLog(ReadFile(dir.path / "first.log"));
    const Saved half = ReadSaved(dir.path);
    ASSERT_TRUE(half.worlds.is_array() && half.worlds.size() == 1) << half.worlds;
    EXPECT_EQ(half.worlds[0]["currentCheckpoint"], 2) << half.worlds;
    EXPECT_EQ(half.worlds[0]["deathCount"], 0) << half.worlds;
    const int halfTime = half.worlds[0]["timeInMilliseconds"].get<int>();
    EXPECT_GT(halfTime, 0);
    EXPECT_EQ(half.bestTimeWorld1, 0) << "not finished yet";

    r = Ride(dir, remote, "world1-second-half.json", "second.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectCleanLog(ReadFile(dir.path / "second.log"));
    const Saved done = ReadSaved(dir.path);
    EXPECT_GT(done.bestTimeWorld1, halfTime) << "the run went on from the first half's time";
    EXPECT_EQ(done.currentWorld, 2);
    ASSERT_TRUE(done.worlds.is_array() && done.worlds.size() == 2) << done.worlds;
    EXPECT_EQ(done.worlds[0]["currentCheckpoint"], 5) << done.worlds;
    const nlohmann::json zeroed = {{"currentCheckpoint", 0},
                                   {"timeInMilliseconds", 0},
                                   {"deathCount", 0},
                                   {"resultIsInvalid", false},
                                   {"health", {{"_value", 0}, {"HasValue", false}}}};
    EXPECT_EQ(done.worlds[1], zeroed) << done.worlds;
}
