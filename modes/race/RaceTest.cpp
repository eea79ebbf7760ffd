// The run's clock and its HUD: the time text, the stopwatch on scaled time, the validity flag, the death count,
// and the finish with its best time and reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"
#include "modes/race/BestTimeView.h"
#include "modes/race/DeathCounter.h"
#include "modes/race/DeathCounterView.h"
#include "modes/race/RaceController.h"
#include "modes/race/ResultValidity.h"
#include "modes/race/RunTimeText.h"
#include "modes/race/StopWatch.h"
#include "modes/race/StopwatchView.h"
#include "modes/race/StopwatchViewModel.h"
#include "modes/testing/RaceRig.h"

using namespace game;

namespace {

// The text gets an object of its own, so a view on the HUD object has to be linked to it by
// reference. The tests build their world or rig before calling this.
engine::Text* MakeText(const std::string& name, const std::string& initial = "") {
    engine::Text* text = engine::GameObject::Create(name)->AddComponent<engine::Text>();
    text->SetText(initial);
    return text;
}

// Two steps are pinned here: rounding to the millisecond, then cutting to hundredths. 75.456 s is
// 75456 ms, and its last 456 ms are written as 45, not 46. 59.9996 s rounds up to 60000 ms and
// carries into the minute. 0.0149 s rounds to 15 ms, which is cut to .01.
TEST(RunTimeTextTest, RoundsToTheMillisecondAndCutsToHundredths) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {75.456, "01:15.45"},  {61.5, "01:01.50"},  {0, "00:00.00"},
        {59.9996, "01:00.00"}, {6000, "100:00.00"}, {0.0149, "00:00.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunTimeText(c.seconds), c.text) << c.seconds;
}

// A frame is 0.02 s, so 100 frames are two real seconds: 2 s counted at scale 1, 1 s at 0.5 and
// none at 0. The event count stays at 100 even at scale 0, because Update raises onTimeChanged on
// a counting frame whether or not the time moved.
TEST(StopWatchTest, CountsScaledTimeOnlyWhileCountingAndItsViewFollows) {
    for (const float scale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.02));
        engine::GameObject* hud = engine::GameObject::Create("Stopwatch");
        auto* stopwatch = hud->AddComponent<StopWatch>();
        engine::Text* text = MakeText("Time");
        auto* view = TestComponents::Add<StopwatchView>(*hud, R"({"_text": 1})", {{1, text}});
        // The numbers in the JSON are ids that the list beside it resolves, so 1 is the stopwatch
        // and 2 the view.
        TestComponents::Add<StopwatchViewModel>(*hud, R"({"_model": 1, "_view": 2})", {{1, stopwatch}, {2, view}});
        int raised = 0;
        stopwatch->onTimeChanged.Add([&] { ++raised; });

        // The text starts empty, so the 00:00.00 found below comes from the view model's refresh
        // in Start; the stopwatch itself has raised nothing yet.
        world.Step(10);  // not counting yet
        EXPECT_EQ(stopwatch->TimeInSeconds(), 0);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(text->GetText(), "00:00.00");

        engine::Time::SetTimeScale(scale);
        stopwatch->ToggleCount(true);
        world.Step(100);  // two seconds of real frames
        // The time is a float sum of 100 small steps, so it is compared with a tolerance. The text
        // is compared with the same sum and can be exact.
        EXPECT_NEAR(stopwatch->TimeInSeconds(), 2.0f * scale, 1e-3);
        EXPECT_EQ(raised, 100);
        EXPECT_EQ(text->GetText(), RunTimeText(stopwatch->TimeInSeconds()));

        stopwatch->ToggleCount(false);
        const float stopped = stopwatch->TimeInSeconds();
        world.Step(10);
        EXPECT_EQ(stopwatch->TimeInSeconds(), stopped);
        // The scale is set through a static call and would otherwise still hold when the next
        // pass, or the next test, begins.
        engine::Time::SetTimeScale(1);
    }
}

// Setup raises the event even with counting off, so a view can show a time that stands still.
// 75.456 has no exact float, so the expected milliseconds repeat the stopwatch's own float product
// and cut instead of naming 75456.
TEST(StopWatchTest, SetupSetsTimeAndCountingAndRaisesAndMillisecondsAreCut) {
    engine::testing::TestWorld world;
    auto* stopwatch = engine::GameObject::Create("Stopwatch")->AddComponent<StopWatch>();
    int raised = 0;
    stopwatch->onTimeChanged.Add([&] { ++raised; });
    stopwatch->Setup(75456, false);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(stopwatch->IsCounting());
    EXPECT_FLOAT_EQ(stopwatch->TimeInSeconds(), 75.456f);
    EXPECT_EQ(stopwatch->TimeInMilliseconds(), int(75.456f * 1000.0f));
    stopwatch->Setup(1999, true);
    EXPECT_TRUE(stopwatch->IsCounting());
    EXPECT_EQ(stopwatch->TimeInMilliseconds(), 1999);
}

// The second DontIncludeResult finds the flag already set and raises nothing, which leaves the
// count at 1. Setup(true) then changes nothing but still raises, and Setup(false) raises again,
// which makes 3.
TEST(ResultValidityTest, DontIncludeResultRaisesOnTheChangeOnlyAndSetupAlways) {
    engine::testing::TestWorld world;
    auto* validity = engine::GameObject::Create("Validity")->AddComponent<ResultValidity>();
    int raised = 0;
    validity->onValidityChanged.Add([&] { ++raised; });
    EXPECT_FALSE(validity->ResultIsInvalid());
    validity->DontIncludeResult();
    validity->DontIncludeResult();
    EXPECT_TRUE(validity->ResultIsInvalid());
    EXPECT_EQ(raised, 1);
    validity->Setup(true);
    validity->Setup(false);
    EXPECT_FALSE(validity->ResultIsInvalid());
    EXPECT_EQ(raised, 3);
}

// The view must replace the "?" with 0 on its first frame, before any death. No frame passes
// between the later calls and their checks, so the text has to be rewritten within the event call
// itself.
TEST(DeathCounterTest, EveryDeathCountsAndTheViewWritesTheCount) {
    engine::testing::TestWorld world;
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* detector = player->AddComponent<DangerZoneDetector>();
    engine::GameObject* hud = engine::GameObject::Create("Deaths");
    auto* counter = TestComponents::Add<DeathCounter>(*hud, R"({"_dangerZoneDetector": 1})", {{1, detector}});
    engine::Text* text = MakeText("Count", "?");
    TestComponents::Add<DeathCounterView>(*hud, R"({"_text": 1, "_deathCounter": 2})", {{1, text}, {2, counter}});
    world.Step();
    EXPECT_EQ(text->GetText(), "0");
    detector->onDied.Invoke();
    detector->onDied.Invoke();
    EXPECT_EQ(counter->DeathCount(), 2);
    EXPECT_EQ(text->GetText(), "2");
    counter->Setup(7);
    EXPECT_EQ(text->GetText(), "7");
}

// A level of two checkpoints with the race on it; the stopwatch is set to `ms` before the last is reached.
struct Finish {
    const char* name;
    GameModeType mode;
    int world;
    int storedBest;  // 0 stores nothing
    // This flag alone decides whether the key is written: with it set, a storedBest of 0 leaves a
    // key that holds 0, which is a different case from having no key.
    bool store;
    int ms;
    // One of the two is true in every row. The first is expected for the classic obby's world 1
    // without a stored best, the second for the other rows, Playroom in world 1 among them.
    bool firstLevelReport, levelReport;
    int bestAfter;  // -1: no key
};

class RaceControllerTest : public ::testing::Test {
protected:
    // Call it after StartLevel, because the step at the end runs the controller's first frame and
    // the checkpoints must be set up by then. A further call adds another race object and points
    // the members at the new one.
    void Place() {
        engine::GameObject* race = engine::GameObject::Create("Race");
        stopwatch = race->AddComponent<StopWatch>();
        bestText = MakeText("Best", "--:--.--");
        bestView = TestComponents::Add<BestTimeView>(*race, R"({"_text": 1})", {{1, bestText}});
        TestComponents::Add<RaceController>(*race, R"({"_stopwatch": 1, "_checkpointsManager": 2, "_bestTimeView": 3})",
                                            {{1, stopwatch}, {2, rig.checkpointsManager}, {3, bestView}});
        rig.world.Step();
    }

    game::testing::RaceRig rig;
    StopWatch* stopwatch = nullptr;
    engine::Text* bestText = nullptr;
    BestTimeView* bestView = nullptr;
};

// Every row gets a rig of its own. The prefs are written before the level and the race object
// exist, so the first frame already finds the world number and any stored best.
TEST(RaceControllerTableTest, FinishStoresTheBestTimeOnlyInTheClassicObbyAndAlwaysReports) {
    const Finish cases[] = {
        {"first finish of world 1", GameModeType::ClassicObby, 1, 0, false, 80123, true, false, 80123},
        {"a best of 0 is replaced", GameModeType::ClassicObby, 2, 0, true, 90000, false, true, 90000},
        {"an equal time is kept", GameModeType::ClassicObby, 1, 70000, true, 70000, false, true, 70000},
        {"a faster time replaces", GameModeType::ClassicObby, 3, 70000, true, 65432, false, true, 65432},
        {"another mode stores nothing", GameModeType::Playroom, 1, 0, false, 50000, false, true, -1},
    };
    for (const Finish& c : cases) {
        SCOPED_TRACE(c.name);
        game::testing::RaceRig rig;
        engine::PlayerPrefs::SetInt("current-world", c.world);
        const std::string key = "best-time-world-" + std::to_string(c.world);
        if (c.store) engine::PlayerPrefs::SetInt(key, c.storedBest);
        rig.StartLevel(c.mode, 2);
        engine::GameObject* race = engine::GameObject::Create("Race");
        auto* stopwatch = race->AddComponent<StopWatch>();
        engine::Text* bestText = MakeText("Best", "--:--.--");
        auto* bestView = TestComponents::Add<BestTimeView>(*race, R"({"_text": 1})", {{1, bestText}});
        TestComponents::Add<RaceController>(*race, R"({"_stopwatch": 1, "_checkpointsManager": 2, "_bestTimeView": 3})",
                                            {{1, stopwatch}, {2, rig.checkpointsManager}, {3, bestView}});
        rig.world.Step();
        // The first frame may already have shown a stored best, so this marker has to be written
        // after the step.
        bestText->SetText("before the finish");  // so a rewrite of an equal best shows

        rig.Reach(1);
        EXPECT_TRUE(stopwatch->IsCounting());
        // Counting is left on, so the check below shows that reaching the last checkpoint is what
        // stopped the stopwatch.
        stopwatch->Setup(c.ms, true);
        rig.Reach(2);

        EXPECT_FALSE(stopwatch->IsCounting());
        EXPECT_EQ(rig.offers->FirstLevelCompletedPending(), c.firstLevelReport);
        EXPECT_EQ(rig.offers->LevelCompletedPending(), c.levelReport);
        EXPECT_EQ(rig.review->FinishedRuns(), 1);
        // A missing key reads as -1, which keeps "nothing stored" apart from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, 0) : -1, c.bestAfter);
        // A stored time equal to the run's is not a replacement: with 70000 stored and 70000 run
        // the key matches either way, so the untouched marker text is what proves that no rewrite
        // took place.
        const bool replaced = c.bestAfter == c.ms && !(c.store && c.storedBest == c.ms);
        EXPECT_EQ(bestText->GetText(), replaced ? RunTimeText(c.ms / 1000.0) : "before the finish");
    }
}

// A stored 0 and a stored 999999999 both leave the placeholder, just as a missing key does. 81234
// ms is shown as 1 min 21 s and 23 hundredths.
TEST_F(RaceControllerTest, TheBestTimeViewShowsAStoredBestOnlyWhenThereIsOne) {
    const struct {
        bool store;
        int best;
        const char* shown;
    } cases[] = {
        {false, 0, "--:--.--"}, {true, 0, "--:--.--"}, {true, 999999999, "--:--.--"}, {true, 81234, "01:21.23"}};
    rig.StartLevel(GameModeType::ClassicObby, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        // The rig is shared by the passes, so the key is removed first to keep one row's value out
        // of the next.
        engine::PlayerPrefs::DeleteKey("best-time-world-1");
        if (c.store) engine::PlayerPrefs::SetInt("best-time-world-1", c.best);
        Place();
        EXPECT_EQ(bestText->GetText(), c.shown);
    }
}

// The second before the first checkpoint and the second after the last must not count, and the
// middle checkpoint must not stop the clock. That leaves the two seconds stepped in between.
TEST_F(RaceControllerTest, TheStopwatchRunsFromTheFirstCheckpointToTheLast) {
    rig.StartLevel(GameModeType::ClassicObby, 3);
    Place();
    rig.world.StepSeconds(1);
    EXPECT_EQ(stopwatch->TimeInSeconds(), 0);
    rig.Reach(1);
    rig.world.StepSeconds(2);
    rig.Reach(2);
    EXPECT_TRUE(stopwatch->IsCounting());
    rig.Reach(3);
    const float finished = stopwatch->TimeInSeconds();
    EXPECT_NEAR(finished, 2.0f, 0.05f);
    rig.world.StepSeconds(1);
    EXPECT_EQ(stopwatch->TimeInSeconds(), finished);
    // The stored best is the stopwatch's own cut milliseconds, so the two match exactly although
    // the time itself was checked with a tolerance.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("best-time-world-1", 0), stopwatch->TimeInMilliseconds());
}

TEST_F(RaceControllerTest, WithoutCheckpointsNothingIsFollowedAndNothingIsLogged) {
    rig.StartLevel(GameModeType::ClassicObby, 0);
    // Clearing the log after the level is set up leaves just the messages of the race object and
    // its frames to be checked.
    rig.world.ClearLog();
    Place();
    rig.world.Step(5);
    EXPECT_FALSE(stopwatch->IsCounting());
    EXPECT_TRUE(rig.world.Errors().empty());
}

}  // namespace
