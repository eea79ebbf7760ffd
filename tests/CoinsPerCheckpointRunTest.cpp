// World 1's first half ridden through the app with its committed input script: each checkpoint it passes banks the
// bike's coins per checkpoint into the saved balance.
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

/// The coins per checkpoint the shipped player's bike banks.
int ShippedCoinsForCheckpoint() {
    const auto bike = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/templates/Player Bike.json"));
    for (const auto& component : bike["objects"][0]["components"])
        if (component["type"] == "CoinsCollector") return component["fields"]["_coinsForCheckpoint"].get<int>();
    ADD_FAILURE() << "no CoinsCollector on the player's bike";
    return 0;
}

}  // namespace

TEST(CoinsPerCheckpointRun, HeadlessWorldOnesFirstHalfBanksTheCoinsOfItsTwoCheckpoints) {
    e2e::TempDir dir;
    const int coins = ShippedCoinsForCheckpoint();
    ASSERT_GT(coins, 0);
    const auto r = e2e::RunFreewheel({"--headless", "--frames", "3000", "--input-script",
                                      FW_SOURCE_DIR "/tests/data/world1-first-half.json", "--data-dir",
                                      dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;

    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    EXPECT_GE(store.GetInt("money", 0), 2 * coins) << "a fresh balance plus two checkpoints' coins";
}
