// The cut-off records and the level count in the preferences store.
#include "telemetry/trackers/AnalyticsSaves.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// All the AnalyticsSaves objects of a test work on the same store, so building a second one plays
// the part of the next start.
struct SavesTest : ::testing::Test {
    // A fresh read of what the store holds, as at the next start.
    std::unique_ptr<AnalyticsSaves> NextStart() {
        auto saves = std::make_unique<AnalyticsSaves>(save);
        saves->Initialize();
        return saves;
    }
    engine::testing::TestWorld world;
    SaveLoadService save;
};

}  // namespace

TEST_F(SavesTest, RecordsAreWrittenAtOnceAsJsonAndReadBackAtTheNextStart) {
    AnalyticsSaves saves(save);
    saves.Initialize();
    // The values follow the field order: level, time, progress, deathCount, keysCollected. The
    // JSON below pins the key names too, since a renamed key would no longer match records already
    // saved on a device.
    saves.SetStateAtAppClosing(StateAtAppClosingData{2, 75, 40, 3, 1});
    saves.SetModeStateAtClosing(ModeStateAtClosingData{"ClassicObby", 42});
    EXPECT_EQ(PlayerPrefs::GetString("state_at_app_closing"),
              R"({"level":2,"time":75,"progress":40,"deathCount":3,"keysCollected":1})");
    EXPECT_EQ(PlayerPrefs::GetString("mode_state_at_closing"), R"({"modeType":"ClassicObby","timeSpent":42})");

    const auto next = NextStart();
    EXPECT_EQ(next->StateAtAppClosing(), (StateAtAppClosingData{2, 75, 40, 3, 1}));
    EXPECT_EQ(next->ModeStateAtClosing(), (ModeStateAtClosingData{"ClassicObby", 42}));

    saves.SetStateAtAppClosing(std::nullopt);
    saves.SetModeStateAtClosing(std::nullopt);
    // The "absent" default tells a stored empty text from a missing key: clearing must leave the
    // key in place with an empty value.
    EXPECT_EQ(PlayerPrefs::GetString("state_at_app_closing", "absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("mode_state_at_closing", "absent"), "");
    const auto cleared = NextStart();
    EXPECT_FALSE(cleared->StateAtAppClosing());
    EXPECT_FALSE(cleared->ModeStateAtClosing());
}

TEST_F(SavesTest, ASavedTextThatDoesNotParseIsLoggedAndReadAsNoRecord) {
    struct Case {
        const char* text;
        bool logged;
    };
    // The empty text is the normal cleared state and logs nothing. The second text is cut off in
    // the middle, and the third is valid JSON but an array where an object is needed; both are
    // logged.
    for (const Case& c : {Case{"", false}, Case{"{\"level\": 3,", true}, Case{"[1, 2]", true}}) {
        SCOPED_TRACE(c.text);
        // Without this, the error logged by the second case would satisfy the third case's check.
        world.ClearLog();
        PlayerPrefs::SetString("state_at_app_closing", c.text);
        PlayerPrefs::SetString("mode_state_at_closing", R"({"modeType":"Playroom","timeSpent":7})");
        AnalyticsSaves saves(save);
        bool initialized = false;
        // Added before Initialize, which raises the event during the call.
        saves.onInitialized.Add([&] { initialized = true; });
        saves.Initialize();
        EXPECT_TRUE(initialized) << "the start-up goes on";
        EXPECT_FALSE(saves.StateAtAppClosing());
        EXPECT_EQ(saves.ModeStateAtClosing(), (ModeStateAtClosingData{"Playroom", 7})) << "the other record stands";
        EXPECT_EQ(world.LogContains("AnalyticsSaves: saved \"state_at_app_closing\" could not be read"), c.logged);
    }
}

TEST_F(SavesTest, TheLevelCountIsReadAndWrittenThroughTheStore) {
    AnalyticsSaves saves(save);
    EXPECT_EQ(saves.LevelCount(), 0);
    // Changes the store behind the object after it has already read a 0, so the 5 that follows
    // shows that no count is kept in memory.
    PlayerPrefs::SetInt("level_count", 5);
    EXPECT_EQ(saves.LevelCount(), 5);
    saves.SetLevelCount(6);
    EXPECT_EQ(PlayerPrefs::GetInt("level_count", 0), 6);
}
