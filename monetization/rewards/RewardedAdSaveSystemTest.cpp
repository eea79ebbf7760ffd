// The saved list of taken free first rewards: its load, its shape and its saves.
#include "monetization/rewards/RewardedAdSaveSystem.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"

using namespace game;

namespace {
// The world is declared before the save service, so it is built first and destroyed last, and the
// service lives wholly within it.
class RewardedAdSaveSystemTest : public ::testing::Test {
protected:
    // Reads the counter as stored; tests compare it with an earlier reading, so its starting value
    // does not matter.
    static int SaveCount() { return engine::PlayerPrefs::GetInt(SaveLoadService::SAVE_ID, 0); }

    engine::testing::TestWorld world;
    SaveLoadService save;
};
}  // namespace

TEST_F(RewardedAdSaveSystemTest, LoadsTheSavedListAndTreatsAnAbsentEmptyOrDamagedOneAsNothingTaken) {
    struct Case {
        const char* saved;  // null: absent
        bool deathTaken;
        bool logsError;
    };
    const Case cases[] = {{nullptr, false, false},
                          {"", false, false},
                          {R"({"Items":[]})", false, false},
                          {R"({"Items":["checkpoint","death"]})", true, false},
                          {"{not json", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "absent");
        // The cases share one prefs store, so the key is removed first; the null case then finds
        // it absent whatever was stored before.
        engine::PlayerPrefs::DeleteKey(RewardedAdSaveSystem::SAVE_KEY);
        if (c.saved) engine::PlayerPrefs::SetString(RewardedAdSaveSystem::SAVE_KEY, c.saved);
        // Drops earlier messages, so an error seen below belongs to this case alone.
        world.ClearLog();
        RewardedAdSaveSystem rewards(save);
        int initialized = 0;
        // Added before Initialize, which raises the event during the call; even the damaged list
        // must raise it exactly once.
        rewards.onInitialized.Add([&] { ++initialized; });
        rewards.Initialize();
        EXPECT_EQ(initialized, 1);
        EXPECT_EQ(rewards.HasReceivedFirstReward("death"), c.deathTaken);
        // No case lists this id, so a loaded list must not make other ids count as taken.
        EXPECT_FALSE(rewards.HasReceivedFirstReward("shop"));
        EXPECT_EQ(!world.Errors().empty(), c.logsError);
    }
}

TEST_F(RewardedAdSaveSystemTest, ANewIdIsAddedAndSavedOnceAndSurvivesARestart) {
    {
        RewardedAdSaveSystem rewards(save);
        rewards.Initialize();
        // Read after Initialize, so a save made while loading would not count towards the single
        // one expected below.
        const int before = SaveCount();
        rewards.SetFirstRewardReceived("shop_coins");
        rewards.SetFirstRewardReceived("shop_coins");
        EXPECT_EQ(SaveCount(), before + 1) << "a known id saves nothing";
        rewards.SetFirstRewardReceived("death");
        EXPECT_EQ(engine::PlayerPrefs::GetString(RewardedAdSaveSystem::SAVE_KEY, ""),
                  R"({"Items":["shop_coins","death"]})");
    }
    // The first instance is gone by now, so both ids must come from what was saved.
    RewardedAdSaveSystem next(save);
    next.Initialize();
    EXPECT_TRUE(next.HasReceivedFirstReward("shop_coins"));
    EXPECT_TRUE(next.HasReceivedFirstReward("death"));
}
