// The binary's command line and its headless run.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRun.h"

using e2e::RunFreewheel;

TEST(AppCommandLine, HeadlessRunExitsCleanlyAndLeavesThePreferencesFile) {
    e2e::TempDir dir;
    auto r = RunFreewheel({"--headless", "--frames", "120", "--data-dir", dir.path.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
}

TEST(AppCommandLine, BadFlagsPrintUsageAndExitWithTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--frames"}, {"--frames", "ten"},
                                          {"--frame-step", "-1"}, {"--seed", "x"}}) {
        auto r = RunFreewheel(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.output.find("usage: freewheel"), std::string::npos) << r.output;
    }
}

TEST(AppCommandLine, WindowRunWithoutDisplaySaysHowToRunHeadless) {
    auto r = RunFreewheel({"--frames", "1"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(AppCommandLine, LogFileReceivesTheLog) {
    e2e::TempDir dir;
    auto log = dir.path / "run.log";
    auto r = RunFreewheel({"--headless", "--frames", "3", "--data-dir", dir.path.string(), "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(log));
}
