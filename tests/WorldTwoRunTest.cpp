// World 2 ridden through the app with its committed input script: from the menu over the lava strip, the booster
// and its gap, through the tube, past the sweeper, over the bar, over the trampoline's pit, past the pusher and through
// the oil slick to the finish, whose win screen's Next moves the game on to world 3.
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

int ShippedCheckpointCount(int level) {
    const auto data = nlohmann::json::parse(ReadFile(FW_CONTENT_DIR "/resources/CheckpointData.json"));
    for (const auto& entry : data["fields"]["levels"])
        if (entry["worldIndex"] == level) return entry["checkpointCount"].get<int>();
    ADD_FAILURE() << "level " << level << " has no checkpoint count";
    return 0;
}

}  // namespace

TEST(WorldTwoRun, HeadlessTheScriptRidesWorldTwoToItsFinishAndTheWinScreenMovesOnToWorldThree) {
    e2e::TempDir dir;
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
        store.SetInt("current-world", 2);
        ASSERT_TRUE(store.Save());
    }

    const auto log = dir.path / "run.log";
    // Seeded: the oil slick lays the bike over to a random side.
    const auto r = e2e::RunFreewheel({"--headless", "--frames", "2700", "--seed", "53", "--input-script",
                                      FW_SOURCE_DIR "/tests/data/world2-run.json", "--data-dir", dir.path.string(),
                                      "--log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = ReadFile(log);
    EXPECT_EQ(e2e::WithoutMissingSkinModels(text).find("rror"), std::string::npos) << text;
    EXPECT_EQ(text.find("Content error"), std::string::npos) << text;
    EXPECT_NE(text.find("Slide"), std::string::npos) << "the oil slick laid the bike over";

    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    const auto worlds = nlohmann::json::parse(store.GetString("worlds-data", "{}"), nullptr, false)["Items"];
    ASSERT_TRUE(worlds.is_array() && worlds.size() >= 2) << worlds;
    EXPECT_EQ(worlds[1]["currentCheckpoint"], ShippedCheckpointCount(2)) << "every checkpoint up to the finish";
    EXPECT_GT(store.GetInt("best-time-world-2", 0), 0) << "the finish stopped the clock";
    EXPECT_EQ(store.GetInt("current-world", 0), 3) << "Next on the win screen";
}
