// The binary's command line and its headless run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

using e2e::RunFreewheel;

TEST(AppCommandLine, HeadlessRunExitsCleanlyAndLeavesThePreferencesFile) {
    e2e::TempDir dir;
    auto r = RunFreewheel({"--headless", "--frames", "120", "--data-dir", dir.path.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
}

TEST(AppCommandLine, BadFlagsPrintUsageAndExitWithTwo) {
    // The cases are an unknown flag, a flag without its value, a value that is not a number, a
    // negative step and a seed that is not a number. Each must end with the usage text and not
    // with a run.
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
    // Both variables are emptied for the child, so the run finds no display even when the tests
    // are started from a desktop session.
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
        // The child's standard output and error go to /dev/null, which keeps the game's log out of
        // the test's own output.
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(FREEWHEEL_BIN, FREEWHEEL_BIN, "--headless", "--data-dir", dir.path.c_str(), nullptr);
        // Reached only if execl fails. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the parent, and 127 then fails the status check below.
        _exit(127);
    }
    // Waits up to 5 s, in 100 steps of 50 ms, for the preferences file as the sign that the game
    // is starting up. A signal sent too early could end the process before it handles signals.
    for (int i = 0; i < 100 && !std::filesystem::exists(dir.path / "prefs.sqlite"); ++i)
        usleep(50000);
    // The file may appear in the middle of the start-up, so the run gets another 0.2 s to move on.
    usleep(200000);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFEXITED is false for a process killed by the signal itself, so this shows that SIGTERM was
    // caught and turned into an ordinary exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite"));
}

TEST(AppStartUp, RemoteConfigGateOpensOnLoadOrOnTheFallback) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::string> lines;
    };
    // The first case lets the config load; the second turns it off, so the gate has to open
    // through the time-out and report False.
    const Case cases[] = {
        {{}, {"FirebaseInit", "Firebase dependencies resolved", "REMOTE CONFIG IS LOADED: True"}},
        {{"--remote-config", "off"},
         {"FirebaseInit", "Remote config loading timeout", "REMOTE CONFIG IS LOADED: False"}},
    };
    for (const Case& c : cases) {
        e2e::TempDir dir;
        auto log = dir.path / "run.log";
        std::vector<std::string> args{"--headless",      "--frames", "240",       "--data-dir",
                                      dir.path.string(), "--log",    log.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = RunFreewheel(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = 0;
        for (const auto& line : c.lines) {
            // Each search starts where the previous line was found, so the lines must appear in
            // the order listed. Once one is missing, at stays npos and the lines after it are
            // reported as missing too.
            at = text.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << " in\n" << text;
        }
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 0, true);
    }
}

TEST(AppStartUp, TwoRunsOnOneDataDirectoryCountTwoSessions) {
    e2e::TempDir dir;
    for (int i = 0; i < 2; ++i) {
        auto r = RunFreewheel({"--headless", "--frames", "30", "--data-dir", dir.path.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // Opened only after both processes have exited, so it reads what they left on disk. The second
    // run has to find the first one's count and add to it; a count that was never saved reads as 0
    // and fails.
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    EXPECT_EQ(store.GetInt("session_count", 0), 2);
}
