// Keyed reads and writes, and the save counter that every write moves.
#include "framework/persistence/SaveLoadService.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using namespace game;
using engine::PlayerPrefs;

// Three writes from an empty store leave the counter at 3, and it is read again after the reads to
// show they did not move it.
TEST(SaveLoadServiceTest, EveryWriteCountsAndReadsDoNot) {
    engine::testing::TestWorld world;
    SaveLoadService save;
    save.Initialize();
    save.Set("name", "rider");
    save.Set("coins", 40);
    save.Set("rated", true);
    // The default of -1 cannot be mistaken for a real count if the key were missing.
    EXPECT_EQ(PlayerPrefs::GetInt("save-ID", -1), 3);
    EXPECT_EQ(save.GetString("name"), "rider");
    EXPECT_EQ(save.GetInt("coins", 0), 40);
    EXPECT_TRUE(save.GetBool("rated", false));
    EXPECT_EQ(save.GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("save-ID", -1), 3);
}

TEST(SaveLoadServiceTest, TheCounterGoesOnFromTheSavedValue) {
    engine::testing::TestWorld world;
    // Seeded before Initialize, because that is where the counter is loaded; a later change to the
    // store would be overwritten by the next write.
    PlayerPrefs::SetInt("save-ID", 41);
    SaveLoadService save;
    save.Initialize();
    save.Set("coins", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("save-ID", -1), 42);
}

TEST(SaveLoadServiceTest, ABoolIsTrueOnlyForTheInteger1) {
    engine::testing::TestWorld world;
    SaveLoadService save;
    PlayerPrefs::SetInt("two", 2);
    // The default is true on purpose, so a false result must come from the stored 2.
    EXPECT_FALSE(save.GetBool("two", true));
    EXPECT_TRUE(save.GetBool("absent", true));
    EXPECT_FALSE(save.GetBool("absent", false));
}

TEST(SaveLoadServiceTest, TheCounterWrapsLikeA32BitInteger) {
    engine::testing::TestWorld world;
    PlayerPrefs::SetInt("save-ID", 2147483647);
    SaveLoadService save;
    save.Initialize();
    save.Set("coins", 1);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(PlayerPrefs::GetInt("save-ID", 0), -2147483647 - 1);
}
