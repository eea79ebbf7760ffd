// Saved world progress and free skips over the preferences store.
#include "modes/levels/WorldsDataService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/SkipStoreService.h"

using namespace game;

namespace {

// Registers and initializes a save service for each test, because the services under test fetch it
// from the locator in their own Initialize. The test world is a member, so it exists before the
// constructor body runs and until after the destructor body ends.
class SavedProgressTest : public ::testing::Test {
protected:
    SavedProgressTest() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        ServiceLocator::GetService<SaveLoadService>().Initialize();
    }
    ~SavedProgressTest() override {
        // The world is shut down first, while the save service is still registered; only then is
        // the locator initialized again.
        world.Shutdown();
        ServiceLocator::Initialize();
    }
    // The save counter, 0 when none is stored; the skip test uses it to check that one AddSkips
    // makes one save.
    static int SaveId() { return engine::PlayerPrefs::GetInt(SaveLoadService::SAVE_ID, 0); }

    engine::testing::TestWorld world;
};

}  // namespace

TEST_F(SavedProgressTest, SettingAWorldPastTheListPadsItAndSavesTheWholeListInItsFieldOrder) {
    WorldsDataService service;
    service.Initialize();
    // World 5 on an empty list forces four default records in front of it, hence the four copies
    // of the zero record in the expected text.
    service.SetCurrentCheckpoint(5, 7, 12345, 2, true, IntNullable(3));

    const std::string zero = R"({"currentCheckpoint":0,"timeInMilliseconds":0,"deathCount":0,"resultIsInvalid":false,)"
                             R"("health":{"_value":0,"HasValue":false}})";
    // The whole text is compared, so renaming or reordering a saved field fails here.
    EXPECT_EQ(engine::PlayerPrefs::GetString(WorldsDataService::SAVE_KEY),
              R"({"Items":[)" + zero + "," + zero + "," + zero + "," + zero +
                  R"(,{"currentCheckpoint":7,"timeInMilliseconds":12345,"deathCount":2,"resultIsInvalid":true,)"
                  R"("health":{"_value":3,"HasValue":true}}]})");

    // A later run reads the same records back.
    WorldsDataService reread;
    // The second service shares no memory with the first, so its values can only come from the
    // store.
    reread.Initialize();
    EXPECT_EQ(reread.GetCurrentCheckpoint(5), 7);
    EXPECT_EQ(reread.GetTime(5), 12345);
    EXPECT_EQ(reread.GetDeathCount(5), 2);
    EXPECT_TRUE(reread.GetResultValidity(5));
    EXPECT_EQ(reread.GetHealth(5).Value(), 3);
    // World 4 has a record, but only a padded one, so it reads as 0.
    EXPECT_EQ(reread.GetCurrentCheckpoint(4), 0);
}

TEST_F(SavedProgressTest, WorldsWithoutARecordReadAsNotStarted) {
    WorldsDataService service;
    service.Initialize();
    service.SetCurrentCheckpoint(5, 7, 12345, 2, true, IntNullable(3));
    // 0 and -1 lie below the first world, and 6 is just past the five records.
    for (int world : {0, -1, 6}) {
        EXPECT_EQ(service.GetCurrentCheckpoint(world), 0) << world;
        EXPECT_EQ(service.GetTime(world), 0) << world;
        EXPECT_EQ(service.GetDeathCount(world), 0) << world;
        EXPECT_FALSE(service.GetResultValidity(world)) << world;
        EXPECT_FALSE(service.GetHealth(world).HasValue) << world;
    }
}

TEST_F(SavedProgressTest, AWorldSavedWithoutLivesHasNoHealthValue) {
    WorldsDataService service;
    service.Initialize();
    service.SetCurrentCheckpoint(1, 2, 100, 0, false, IntNullable());
    const IntNullable health = service.GetHealth(1);
    EXPECT_FALSE(health.HasValue);
    try {
        (void)health.Value();
        // Reached only when Value() returns instead of throwing.
        FAIL() << "no error raised";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Serializable nullable object must have a value.");
    }
}

TEST_F(SavedProgressTest, UnreadableSavedProgressIsLoggedAndReadAsEmptyUntilTheNextWrite) {
    // The list opens but its record is cut off, so parsing fails.
    engine::PlayerPrefs::SetString(WorldsDataService::SAVE_KEY, "{\"Items\":[{broken");
    WorldsDataService service;
    bool ready = false;
    // Added before Initialize, which raises the event itself.
    service.onInitialized.Add([&] { ready = true; });
    service.Initialize();
    EXPECT_TRUE(ready);
    EXPECT_EQ(world.LogCount("WorldsDataService: saved \"worlds-data\" could not be read"), 1);
    EXPECT_EQ(service.GetCurrentCheckpoint(1), 0);
    // The failed read leaves the stored text as it was; the write below replaces it.
    EXPECT_EQ(engine::PlayerPrefs::GetString(WorldsDataService::SAVE_KEY), "{\"Items\":[{broken");

    service.SetCurrentCheckpoint(1, 4, 0, 0, false, IntNullable());
    WorldsDataService reread;
    reread.Initialize();
    // Reading 4 back shows that the damaged text was replaced by a list that parses.
    EXPECT_EQ(reread.GetCurrentCheckpoint(1), 4);
}

TEST_F(SavedProgressTest, AddingAndSpendingSkipsSavesTheCountAndReportsEachChange) {
    SkipStoreService skips;
    skips.Initialize();
    int changes = 0;
    skips.onSkipNumberChanged.Add([&] { ++changes; });
    // Taken after Initialize, so the difference below covers AddSkips alone.
    const int saveId = SaveId();

    skips.AddSkips(3);
    EXPECT_EQ(skips.FreeSkips(), 3);
    // The default of -1 tells a missing key from a saved count.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SkipStoreService::FREE_SKIPS_KEY, -1), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SaveId(), saveId + 1);

    skips.SpendSkip();
    EXPECT_EQ(skips.FreeSkips(), 2);
    EXPECT_EQ(changes, 2);
    // The count is read from the store on every access.
    engine::PlayerPrefs::SetInt(SkipStoreService::FREE_SKIPS_KEY, 9);
    EXPECT_EQ(skips.FreeSkips(), 9);
}
