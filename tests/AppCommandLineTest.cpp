// The binary's command line and its headless run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                          {"--frames"},
                                          {"--frames", "ten"},
                                          {"--frame-step", "-1"},
                                          {"--seed", "x"}}) {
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

TEST(AppCommandLine, TerminationSignalEndsTheRunCleanlyAndFlushesThePreferences) {
    e2e::TempDir dir;
    // No frame limit: only the signal stops it.
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(FREEWHEEL_BIN, FREEWHEEL_BIN, "--headless", "--data-dir", dir.path.c_str(), nullptr);
        _exit(127);
    }
    for (int i = 0; i < 100 && !std::filesystem::exists(dir.path / "prefs.sqlite"); ++i)
        usleep(50000);
    usleep(200000);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
}
