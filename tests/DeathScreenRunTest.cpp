// World 1 ridden through the app with lives off: two falls send the rider back to checkpoint 1 after a second, the
// third opens the death screen, Replay puts the rider back at the checkpoint, and checkpoint 2 saves the deaths.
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

}  // namespace

TEST(DeathScreenRun, HeadlessThreeFallsOpenTheScreenAndReplayGoesOnToCheckpointTwo) {
    e2e::TempDir dir;
    // The shipped remote values with lives off, so the deaths are counted as falls.
    auto values = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/remote-config.json"));
    values["enable_health"] = false;
    values["save_level_progress"] = true;
    const auto remote = dir.path / "remote.json";
    std::ofstream(remote) << values.dump();

    const auto r = e2e::RunFreewheel({"--headless", "--frames", "3000", "--remote-config", remote.string(),
                                      "--input-script", FW_SOURCE_DIR "/tests/data/world1-three-falls.json",
                                      "--data-dir", dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;

    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    const auto worlds = nlohmann::json::parse(store.GetString("worlds-data", "{}"), nullptr, false)["Items"];
    ASSERT_TRUE(worlds.is_array() && worlds.size() == 1) << worlds;
    EXPECT_EQ(worlds[0]["currentCheckpoint"], 2) << worlds;
    EXPECT_EQ(worlds[0]["deathCount"], 3) << worlds;
}
