// The QA console through the app: with "qa_tools" on, scripted presses of its interstitial and reset buttons log
// their lines and forget only the saved age group; with the default settings the boot scene has no console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// Both tests get the same clicks, whether there is a console or not, and differ in the settings
// alone. At 60 frames a second, 200 frames are about 3.3 s, well past the last click at 1.5 s.
e2e::RunResult RunWith(const e2e::TempDir& dir, const std::string& settings, const std::string& log) {
    std::ofstream(dir.path / "settings.json") << settings;
    std::ofstream(dir.path / "script.json") << R"({"events": [
        {"time": 1.0, "click": "QA Console/btnShowInterstitial"},
        {"time": 1.5, "click": "QA Console/btnResetSaves"}]})";
    return e2e::RunFreewheel({"--headless", "--frames", "200", "--data-dir", (dir.path / "data").string(), "--settings",
                              (dir.path / "settings.json").string(), "--input-script",
                              (dir.path / "script.json").string(), "--log", (dir.path / log).string()});
}

// This has to run before the app does, on the same data directory. "qa_marker" is a bystander that
// shows whether a reset removes more than the age group. A failed ASSERT here leaves this helper
// but not the test that called it.
void SeedPrefs(const std::filesystem::path& data) {
    engine::PrefsStore prefs;
    ASSERT_TRUE(prefs.Open(data / "prefs.sqlite"));
    prefs.SetString("age_group", "age_18");
    prefs.SetString("qa_marker", "kept");
    ASSERT_TRUE(prefs.Save());
}

TEST(QaToolsRun, TheConsolesButtonsLogTheirLinesAndTheResetForgetsOnlyTheAgeGroup) {
    e2e::TempDir dir;
    SeedPrefs(dir.path / "data");
    auto run = RunWith(dir, R"({"qa_tools": true, "consent": {"status": "obtained"}})", "qa.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "qa.log");
    EXPECT_NE(log.find("=== QA Log started ==="), std::string::npos) << log;
    // The newline in the searched text makes sure that the message ends there and is not the
    // beginning of a longer one.
    EXPECT_NE(log.find("Try Show Interstitial\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Interstitial not ready or cooldown\n"), std::string::npos) << log;

    engine::PrefsStore prefs;
    ASSERT_TRUE(prefs.Open(dir.path / "data" / "prefs.sqlite"));
    // HasKey tells a removed entry from one that was merely set to an empty string.
    EXPECT_FALSE(prefs.HasKey("age_group"));
    EXPECT_EQ(prefs.GetString("qa_marker", ""), "kept");
}

TEST(QaToolsRun, WithoutTheSettingTheBootSceneHasNoConsole) {
    e2e::TempDir dir;
    SeedPrefs(dir.path / "data");
    auto run = RunWith(dir, R"({"consent": {"status": "obtained"}})", "plain.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // "QA Log" is part of the start line that the test above requires, so its absence means that
    // no console started.
    EXPECT_EQ(ReadFile(dir.path / "plain.log").find("QA Log"), std::string::npos);
    engine::PrefsStore prefs;
    ASSERT_TRUE(prefs.Open(dir.path / "data" / "prefs.sqlite"));
    // The reset click was scripted here too, and with no button to receive it the seeded age group
    // must survive.
    EXPECT_EQ(prefs.GetString("age_group", ""), "age_18");
}

}  // namespace
