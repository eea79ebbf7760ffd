// Owned bonus time across an app restart: a rocket saved with 600 s, received 100 s before the start, comes back
// with what is left and runs out about 500 s into the run, which rewrites its entry as not owned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

constexpr const char* kNotOwned = R"({"reciveTime":"01/01/0001 00:00:00","activeTimeInSeconds":0})";

std::string SavedWithRocket(const std::string& rocket) {
    return std::string(R"({"tokens":[{"Key":0,"Value":)") + kNotOwned + R"(},{"Key":1,"Value":)" + kNotOwned +
           R"(},{"Key":2,"Value":)" + rocket + "}]}";
}

// Runs the app headless for `seconds` of simulated time on a data directory holding `bonuses`; returns what it
// left under "bonuses-data".
std::string RunWith(const std::string& bonuses, int seconds, const e2e::TempDir& dir) {
    const auto data = dir.path / "data";
    std::filesystem::create_directories(data);
    {
        engine::PrefsStore store;
        EXPECT_TRUE(store.Open(data / "prefs.sqlite"));
        store.SetString("bonuses-data", bonuses);
        EXPECT_TRUE(store.Save());
    }
    const auto log = dir.path / "run.log";
    const auto run = e2e::RunFreewheel({"--headless", "--frame-step", "0.1", "--frames", std::to_string(seconds * 10),
                                        "--data-dir", data.string(), "--log", log.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string text = ReadFile(log);
    EXPECT_EQ(e2e::WithoutMissingSkinModels(text).find("rror"), std::string::npos) << text;
    engine::PrefsStore store;
    EXPECT_TRUE(store.Open(data / "prefs.sqlite"));
    return store.GetString("bonuses-data");
}

TEST(BonusRun, ARocketLeftFromAnEarlierRunRunsOutAtWhatWasLeftAndIsSavedAsNotOwned) {
    const std::string received = engine::DateTime::Now().AddSeconds(-100).ToString();
    const std::string saved = SavedWithRocket(R"({"reciveTime":")" + received + R"(","activeTimeInSeconds":600})");

    e2e::TempDir before;
    EXPECT_EQ(RunWith(saved, 490, before), saved) << "still owned: the entry is left as it is";
    e2e::TempDir after;
    EXPECT_EQ(RunWith(saved, 510, after), SavedWithRocket(kNotOwned));
}

}  // namespace
