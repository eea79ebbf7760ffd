// The collection book's saved set as the mode reads it on entry, and the brainrot kinds from their resource folder.
#include "escape/brainrots/BrainrotCollectionService.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "escape/brainrots/BrainrotConfigService.h"
#include "framework/persistence/SaveLoadService.h"

using namespace game;

// Runs one table of saves through Initialize. Valid JSON without an entry list is expected to give
// an empty collection silently; only text that cannot be parsed is expected to log.
TEST(BrainrotCollectionServiceTest, InitializeReadsTheSavedSetAndABrokenSaveLeavesItEmpty) {
    const struct {
        const char* name;
        const char* saved;
        bool golden3, plain7, logged;
    } cases[] = {
        {"no save", "", false, false, false},
        {"two entries", R"({"Entries":[{"ConfigId":3,"MutationType":1},{"ConfigId":7,"MutationType":0}]})", true, true,
         false},
        {"an undefined mutation reads as None", R"({"Entries":[{"ConfigId":7,"MutationType":42}]})", false, true,
         false},
        {"no entry list", R"({"Other":1})", false, false, false},
        {"not JSON", "{Entries", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        SaveLoadService save;
        // The empty text stands for a player without a save, so the key is not written at all.
        if (*c.saved) save.Set(BrainrotCollectionService::SaveKey, c.saved);
        BrainrotCollectionService collection(save);
        int reported = 0;
        // The listener is added before Initialize, which raises the event during the call; the
        // count also catches a second report.
        collection.onInitialized.Add([&] { ++reported; });
        collection.Initialize();
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(collection.IsUnlocked(3, Mutation::Golden), c.golden3);
        EXPECT_EQ(collection.IsUnlocked(7, Mutation::None), c.plain7);
        // No case stores the pair (3, None), so this holds throughout and shows that the Golden
        // entry does not unlock the plain one.
        EXPECT_FALSE(collection.IsUnlocked(3, Mutation::None));
        EXPECT_EQ(world.LogContains("BrainrotCollectionService: the saved collection cannot be read"), c.logged);
    }
}

// Depends on the real resource folder, so adding the first configuration there makes the emptiness
// check fail and calls for new expectations.
TEST(BrainrotConfigServiceTest, TheShippedFolderIsEmptyForNowAndInitializeStillReports) {
    engine::testing::TestWorld world;
    BrainrotConfigService configs;
    int reported = 0;
    configs.onInitialized.Add([&] { ++reported; });
    configs.Initialize();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(configs.GetAll().empty());
    EXPECT_EQ(configs.GetById(1), nullptr);
    // A rarity without kinds gives null, not an empty list.
    EXPECT_EQ(configs.GetByRarity(Rarity::Common), nullptr);
    EXPECT_TRUE(world.Errors().empty());
}
