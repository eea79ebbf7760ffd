// End to end through the app's entry point with the shipped content: the log lines of a headless run (as written
// by --log FILE) and the first scene, with the remote configuration answering and with it switched off.
#include "framework/startup/GameEntry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/startup/StartupRun.h"
#include "framework/threading/UThread.h"
#include "monetization/ads/AdMobService.h"

using namespace game;
using game::testing::StartupRun;

namespace {

// Runs the shipped game for `seconds` with the log also going to a file, and returns the file's lines.
std::vector<std::string> RunLogged(StartupRun& run, const GameOptions& options, double seconds) {
    const auto logFile = run.world.DataDir() / "freewheel.log";
    EXPECT_TRUE(engine::Debug::SetLogFile(logFile.string()));
    StartGame(run.world.App(), options);
    run.world.StepSeconds(seconds);
    engine::Debug::SetLogFile("");
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Index of the first line that starts with `text`, or -1.
int Line(const std::vector<std::string>& lines, std::string_view text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return int(i);
    return -1;
}

}  // namespace

TEST(GameEntryTest, WithTheRemoteConfigurationTheMenuOpensOnceItHasLoaded) {
    StartupRun run;
    const auto lines = RunLogged(run, GameOptions{}, 3);
    const int init = Line(lines, "FirebaseInit");
    const int resolved = Line(lines, "Firebase dependencies resolved");
    const int fetching = Line(lines, "Fetching data...");
    const int opened = Line(lines, "REMOTE CONFIG IS LOADED: True");
    const int loaded = Line(lines, "Remote data loaded and ready for use. Last fetch time ");
    ASSERT_GE(init, 0);
    EXPECT_LT(init, fetching);
    EXPECT_LT(fetching, resolved);
    // The loaded event opens the gate before the provider logs its own line.
    EXPECT_LT(resolved, opened);
    EXPECT_LT(opened, loaded);
    EXPECT_EQ(Line(lines, "Remote config loading timeout"), -1);
    EXPECT_EQ(run.LoadsOf("Main Menu"), 1);

    // The boot scene's persistent components and the start-up's own objects survived the scene change.
    EXPECT_TRUE(UThread::HasContext());
    ASSERT_NE(AdMobService::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find("AudioManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("UpdateContext"), nullptr);
    EXPECT_NE(engine::GameObject::Find("TickManager"), nullptr);
}

TEST(GameEntryTest, WithTheRemoteConfigurationOffTheFallbackOpensTheMenuAfterAbout2000ms) {
    StartupRun run;
    GameOptions options;
    options.remoteConfig = "off";
    const auto lines = RunLogged(run, options, 3);
    const int init = Line(lines, "FirebaseInit");
    const int resolved = Line(lines, "Firebase dependencies resolved");
    const int timeout = Line(lines, "Remote config loading timeout");
    const int opened = Line(lines, "REMOTE CONFIG IS LOADED: False");
    ASSERT_GE(init, 0);
    EXPECT_LT(init, resolved);
    EXPECT_LT(resolved, timeout);
    EXPECT_LT(timeout, opened);
    EXPECT_NEAR(run.TimeOf("REMOTE CONFIG IS LOADED: False"), 2.0, 0.05);
    EXPECT_EQ(run.LoadsOf("Main Menu"), 1);
}
