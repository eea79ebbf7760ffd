// Mode visits timed on real time without the time in the background, and a visit cut off by closing the app.
#include "telemetry/trackers/GameModeAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "modes/testing/ModeSwitchRig.h"
#include "telemetry/testing/TrackerRig.h"
#include "telemetry/trackers/AnalyticsSaves.h"

using namespace game;
using game::testing::SentEvents;

namespace {

// Runs the tracker against a real mode manager and save store, with time moved by hand. Members
// are destroyed in reverse order, so the tracker goes before the saves it refers to, and both go
// before the rig.
struct ModeVisitTest : ::testing::Test {
    // The tracker and the saves over the rig's store, built and read in the start-up's order.
    void Start() {
        saves = std::make_unique<AnalyticsSaves>(ServiceLocator::GetService<SaveLoadService>());
        // Built before Initialize, because it sends a leftover visit from the saves' onInitialized
        // event.
        tracker = std::make_unique<GameModeAnalytics>(*rig.manager, *saves, *rig.context);
        saves->Initialize();
    }
    // The tracker reads real time since start-up, which follows the simulated clock here, so a
    // visit's length is exact and no test really waits.
    void Wait(double seconds) { rig.world.App().GetSimulatedClock()->Advance(seconds); }
    std::vector<std::string> Exits() { return SentEvents({"exit_mode"}); }

    game::testing::ModeSwitchRig rig;
    std::unique_ptr<AnalyticsSaves> saves;
    std::unique_ptr<GameModeAnalytics> tracker;
};

// The time has no quotes because SentEvents quotes only texts; this checks that it was sent as an
// integer.
const std::string kSixty = R"(exit_mode gamemode="ClassicObby" time_spent=60)";

}  // namespace

TEST_F(ModeVisitTest, AVisitCountsItsTimeInTheModeAndNotInTheBackground) {
    enum Op { Enter, Exit, Pause, Resume, Quit };
    // The seconds pass after the operation: {Enter, 40}, {Pause, 300} is 40 s in the mode, then
    // 300 s in the background.
    struct Step {
        Op op;
        double secondsAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
        std::optional<ModeStateAtClosingData> saved;
    };
    // In the first case 40 s before the pause and 20 s after the resume make 60, and the 300 s
    // away are left out. In the double exit, the first exit closes the visit, so the second exit
    // and the pause find nothing open and neither send nor save.
    const std::vector<Case> cases = {
        {"pause, five minutes away, resume",
         {{Enter, 40}, {Pause, 300}, {Resume, 20}, {Exit, 0}},
         {kSixty},
         std::nullopt},
        {"a pause saves the visit so far", {{Enter, 40}, {Pause, 300}}, {}, ModeStateAtClosingData{"ClassicObby", 40}},
        {"a quit after a pause adds neither the time before it again nor the background",
         {{Enter, 40}, {Pause, 300}, {Quit, 0}},
         {},
         ModeStateAtClosingData{"ClassicObby", 40}},
        {"a quit after a resume adds the time since",
         {{Enter, 40}, {Pause, 300}, {Resume, 20}, {Quit, 0}},
         {},
         ModeStateAtClosingData{"ClassicObby", 60}},
        {"an exit while paused leaves out the background",
         {{Enter, 60}, {Pause, 300}, {Exit, 0}},
         {kSixty},
         std::nullopt},
        {"a second exit of the visit sends nothing",
         {{Enter, 60}, {Exit, 30}, {Exit, 0}, {Pause, 0}},
         {kSixty},
         std::nullopt},
        {"nothing is open before the first mode", {{Exit, 10}, {Pause, 0}, {Quit, 0}}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::FirebaseAnalytics::ClearRecorded();
        // A case may end in the background. Focus returns before the new tracker exists, so it
        // does not hear this as a resume.
        rig.world.App().SetFocus(true);
        Start();
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Enter:
                    rig.manager->onModeEntered.Invoke(GameModeType::ClassicObby);
                    break;
                case Exit:
                    rig.manager->onModeExited.Invoke(GameModeType::ClassicObby);
                    break;
                case Pause:
                    rig.world.App().SetFocus(false);
                    break;
                case Resume:
                    rig.world.App().SetFocus(true);
                    break;
                case Quit:
                    // Raised on the context directly, so the same rig can serve the remaining
                    // cases.
                    rig.context->OnApplicationQuit();
                    break;
            }
            Wait(step.secondsAfter);
        }
        EXPECT_EQ(Exits(), c.sent);
        EXPECT_EQ(saves->ModeStateAtClosing(), c.saved);
        // The tracker refers to the saves, and Start replaces the saves first, so the old tracker
        // has to be gone by then.
        tracker.reset();
        saves->SetModeStateAtClosing(std::nullopt);  // not sent at the next case's start
    }
}

TEST_F(ModeVisitTest, AVisitKilledWhilePausedIsSentOnceAtTheNextStart) {
    Start();
    rig.manager->onModeEntered.Invoke(GameModeType::Playroom);
    // The half second is cut off, so the saved record and the event both show 42.
    Wait(42.5);
    rig.world.App().SetFocus(false);
    // Killed here: the next start reads the store afresh.
    tracker.reset();
    saves.reset();
    Start();
    // The event was sent inside Start, while the saves were being read and before any mode was
    // entered.
    EXPECT_EQ(Exits(), std::vector<std::string>{R"(exit_mode gamemode="Playroom" time_spent=42)"});
    EXPECT_EQ(engine::PlayerPrefs::GetString("mode_state_at_closing", "absent"), "");

    tracker.reset();
    saves.reset();
    Start();
    // The recorded events are not cleared between starts, so a count of one means that the third
    // start added nothing.
    EXPECT_EQ(Exits().size(), 1u) << "sent once";
}

TEST_F(ModeVisitTest, RealSwitchesReportEachVisitUnderItsOwnMode) {
    rig.RegisterScene("Playroom");
    Start();
    // Here the manager raises the entered and exited events itself during real switches, where the
    // other tests invoke them by hand.
    rig.Enter(GameModeType::Playroom);
    Wait(30);
    rig.BackToMenu();
    EXPECT_EQ(Exits(), std::vector<std::string>{R"(exit_mode gamemode="Playroom" time_spent=30)"});
}
