// The start-up sends the mode visit that a pause saved before the app was killed, before the first scene opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "modes/switching/GameModeManager.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "startup/testing/StartupRun.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/testing/TrackerRig.h"

using namespace game;
using game::testing::StartupRun;

TEST(TrackersStartTest, ASavedVisitIsSentOnceBeforeTheFirstSceneAndADamagedOneIsLogged) {
    struct Case {
        const char* saved;
        std::vector<std::string> sent;
        bool logged;
    };
    for (const Case& c :
         {Case{R"({"modeType":"RedLight","timeSpent":93})", {R"(exit_mode gamemode="RedLight" time_spent=93)"}, false},
          Case{R"({"modeType":)", {}, true}}) {
        SCOPED_TRACE(c.saved);
        Analytics::Reset();
        sdk::FirebaseAnalytics::ClearRecorded();
        StartupRun run;
        engine::PlayerPrefs::SetString("mode_state_at_closing", c.saved);
        std::string savedAtFirstScene = "no scene";
        engine::SceneManager::sceneLoaded().Add([&](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.GetName() == GameModeManager::MAIN_MENU_SCENE)
                savedAtFirstScene = engine::PlayerPrefs::GetString("mode_state_at_closing");
        });
        run.Start(engine::Json{{"remoteConfig", {{"fetchDelayMs", 0}}}});
        run.world.StepSeconds(2);
        EXPECT_EQ(game::testing::SentEvents({"exit_mode"}), c.sent);
        EXPECT_EQ(run.world.LogContains("AnalyticsSaves: saved \"mode_state_at_closing\" could not be read"), c.logged);
        EXPECT_EQ(run.LoadsOf(GameModeManager::MAIN_MENU_SCENE), 1) << "the start-up went on";
        // Sent and cleared before the first scene opened; a damaged text is left for the next pause to replace.
        EXPECT_EQ(savedAtFirstScene, c.logged ? c.saved : "");
    }
    Analytics::Reset();
}
