// A level run's start, checkpoints and finish, and a run cut off by closing the app reported at the next start.
#include "telemetry/trackers/LevelAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "telemetry/testing/TrackerRig.h"

using namespace game;
using game::testing::SentEvents;

namespace {

// The tests compare this whole list, so a missing, extra or misplaced event of these three kinds
// fails them, while other events are left out.
std::vector<std::string> Runs() {
    return SentEvents({"level_start", "checkpoint_passed", "level_finish"});
}

}  // namespace

TEST(LevelRunTest, ARunReportsItsStartEachNewCheckpointAndTheWin) {
    game::testing::TrackerRig rig;
    rig.levels->SetCurrentWorldByGameMode(GameModeType::ClassicObby, 2);
    // With 4 runs already counted, this start must save 5, and the run's later events must carry
    // that 5 too.
    rig.saves->SetLevelCount(4);
    rig.StartRun(GameModeType::ClassicObby, 3);
    EXPECT_EQ(rig.tracker->CurrentLevel(), 2) << "what the skip event reads";
    rig.Reach(1);
    // The two keys are collected between checkpoints but show up only in the finish, as
    // keys_collected=2.
    rig.keys->onKeyCollected.Invoke();
    rig.keys->onKeyCollected.Invoke();
    rig.Reach(2);
    // Set before the last checkpoint, because reaching it sends the finish at once with whatever
    // the stopwatch and the death counter show then.
    rig.SetRun(75, 2);
    rig.Reach(3);
    EXPECT_EQ(
        Runs(),
        (std::vector<std::string>{
            R"(level_start level_number=2 level_index=2 gamemode="ClassicObby" level_count=5)",
            R"(checkpoint_passed level_number=2 level_count=5 level_index=2 gamemode="ClassicObby" stage_number=1)",
            R"(checkpoint_passed level_number=2 level_count=5 level_index=2 gamemode="ClassicObby" stage_number=2)",
            R"(checkpoint_passed level_number=2 level_count=5 level_index=2 gamemode="ClassicObby" stage_number=3)",
            R"(level_finish level_number=2 level_count=5 level_index=2 gamemode="ClassicObby" result="win" time=75 progress=100 death_count=2 keys_collected=2)",
        }));
    EXPECT_EQ(rig.saves->LevelCount(), 5);
}

TEST(LevelRunTest, ARestartReportsTheUnfinishedRunAndNothingAfterTheWin) {
    struct Case {
        const char* name;
        int reached;
        std::vector<std::string> finishes;
    };
    // Mid-run, one checkpoint of three is 33.3 percent, cut to 33, and the restart sends the
    // finish. After the win the one finish expected is the win itself, so the restart must add
    // nothing.
    const std::vector<Case> cases = {
        {"mid-run",
         1,
         {R"(level_finish level_number=1 level_count=1 level_index=1 gamemode="ClassicObby" result="restart" time=20 progress=33 death_count=1 keys_collected=0)"}},
        {"after the win",
         3,
         {R"(level_finish level_number=1 level_count=1 level_index=1 gamemode="ClassicObby" result="win" time=20 progress=100 death_count=1 keys_collected=0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::testing::TrackerRig rig;
        rig.StartRun(GameModeType::ClassicObby, 3);
        rig.SetRun(20, 1);
        for (int i = 1; i <= c.reached; ++i)
            rig.Reach(i);
        // Losing focus acts as a pause. It writes a record only in the mid-run case, since
        // SaveState returns early once the last checkpoint is reached.
        rig.world.App().SetFocus(false);  // a record to clear
        rig.restarter->onRestart.Invoke();
        EXPECT_EQ(SentEvents({"level_finish"}), c.finishes);
        EXPECT_FALSE(rig.saves->StateAtAppClosing());
    }
}

TEST(LevelRunTest, APausedRunIsReportedAsClosedAtTheNextStartBeforeTheNewRun) {
    game::testing::TrackerRig rig;
    rig.StartRun(GameModeType::ClassicObby, 5);
    rig.Reach(1);
    // Two checkpoints of five make the 40 percent that the record must hold; the time of 40 set
    // below is a separate value that happens to be equal.
    rig.Reach(2);
    rig.keys->onKeyCollected.Invoke();
    rig.SetRun(40, 3);
    rig.world.App().SetFocus(false);
    rig.world.App().SetFocus(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("state_at_app_closing"),
              R"({"level":1,"time":40,"progress":40,"deathCount":3,"keysCollected":1})")
        << "saved at the pause and kept by the resume";

    // Drops the first run's own events, so that the list below holds only what the second start
    // sends.
    sdk::FirebaseAnalytics::ClearRecorded();
    // The closed run must come first, with its own level 1 and count 1, and the new start after it
    // with level 0 and count 2. That order shows that the record is reported before the count is
    // raised.
    rig.StartRun(GameModeType::Playroom, 2);  // reads the saves afresh, as after a kill
    EXPECT_EQ(
        Runs(),
        (std::vector<std::string>{
            R"(level_finish level_number=1 level_count=1 level_index=1 gamemode="Playroom" result="game_closed" time=40 progress=40 death_count=3 keys_collected=1)",
            R"(level_start level_number=0 level_index=1 gamemode="Playroom" level_count=2)",
        }));
    EXPECT_EQ(rig.tracker->CurrentLevel(), 0) << "a mode without worlds";
    EXPECT_EQ(engine::PlayerPrefs::GetString("state_at_app_closing", "absent"), "");
}

TEST(LevelRunTest, ALevelFinishedBeforeTheSceneStartsIsNotStartedNorSavedAgain) {
    game::testing::TrackerRig rig;
    rig.saves->SetLevelCount(4);
    // The second 3 has all three checkpoints passed before the tracker looks at them. The start is
    // therefore skipped, the count stays at 4, and the pause that follows saves nothing.
    rig.StartRun(GameModeType::ClassicObby, 3, 3);
    rig.world.App().SetFocus(false);
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(rig.saves->LevelCount(), 4);
    EXPECT_FALSE(rig.saves->StateAtAppClosing());
}

TEST(LevelRunTest, AQuitSavesTheUnfinishedRunAsAPauseDoes) {
    game::testing::TrackerRig rig;
    rig.StartRun(GameModeType::ClassicObby, 4);
    rig.Reach(1);
    rig.SetRun(12, 0);
    rig.world.Shutdown();
    // The values are level 1, 12 seconds, 25 percent for one checkpoint of four, no deaths and no
    // keys.
    EXPECT_EQ(rig.saves->StateAtAppClosing(), (StateAtAppClosingData{1, 12, 25, 0, 0}));
}

TEST(LevelRunTest, APauseBeforeTheRunHasStartedKeepsTheRecordOfTheRunBefore) {
    game::testing::TrackerRig rig;
    rig.saves->SetStateAtAppClosing(StateAtAppClosingData{3, 50, 60, 1, 0});
    rig.saves->Initialize();
    rig.StartLevel(GameModeType::ClassicObby, 3);
    // No frame is stepped between adding the tracker and losing focus, so StartRun has not got
    // past its wait. _runStarted is still false, and SaveState returns before it can replace the
    // old record.
    engine::GameObject::Create("Run")->AddComponent<LevelAnalytics>();
    rig.world.App().SetFocus(false);
    EXPECT_EQ(rig.saves->StateAtAppClosing(), (StateAtAppClosingData{3, 50, 60, 1, 0}));
}
