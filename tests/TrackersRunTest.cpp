// The level and mode trackers across an app killed in the middle of a run: the first run enters world 1, passes
// checkpoint 2, pauses and is killed; the second start reports the cut-off visit and run from what the pause saved,
// then the new run.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

// Ordered, so the parameters' order is compared too.
using Json = nlohmann::ordered_json;

// The events the analytics service got, in order, from line `from` of analytics.jsonl on.
std::vector<Json> Events(const std::filesystem::path& dir, size_t from = 0) {
    // `from` is a number of file lines, not of events, because other services' lines share the
    // file.
    std::vector<Json> events;
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    // Every line advances `at`, including skipped and foreign ones, so the numbering agrees with
    // LineCount().
    for (size_t at = 0; std::getline(in, line); ++at) {
        if (at < from) continue;
        // With exceptions off, a line that is not valid JSON, such as one cut short by the kill,
        // parses to a discarded value; is_object() then drops it without ending the test.
        const auto record = Json::parse(line, nullptr, false);
        if (record.is_object() && record["service"] == "firebase") events.push_back(record);
    }
    return events;
}

// Counts with the same getline loop that Events() uses. A count of 12 taken between two runs is
// therefore the index of the first line the second run adds.
size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t count = 0;
    for (std::string line; std::getline(in, line);)
        ++count;
    return count;
}

// The params of the events named `name`, in order.
std::vector<Json> Params(const std::vector<Json>& events, const std::string& name) {
    // An event that never came gives an empty list, so the tests check the size before they index
    // into it.
    std::vector<Json> out;
    for (const auto& e : events)
        if (e["event"] == name) out.push_back(e["params"]);
    return out;
}

using e2e::ReadFile;

// Searching for "rror" catches both "Error" and "error". The lines about missing skin models are
// cut out first, since one of them could hold the same letters; a failure prints the whole log.
void ExpectCleanLog(const std::filesystem::path& file) {
    const std::string log = ReadFile(file);
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;
}

}  // namespace

TEST(TrackersRun, HeadlessARunKilledWhilePausedIsReportedAtTheNextStart) {
    e2e::TempDir dir;
    const auto& data = dir.path;
    // No frame limit: the run ends only by the kill, once the pause has saved both records.
    const e2e::RunResult first =
        e2e::RunFreewheelUntilKilled({"--headless", "--frames", "100000", "--input-script",
                                      FW_SOURCE_DIR "/tests/data/world1-pause-at-checkpoint-2.json", "--data-dir",
                                      data.string(), "--log", (data / "first.log").string()},
                                     [&] {
                                         // Both texts must be there before the kill. Waiting for
                                         // one alone could end the app between the two saves. An
                                         // absent file or key reads as empty, so asking may begin
                                         // before the store exists.
                                         return !e2e::SavedTextNow(data, "state_at_app_closing").empty() &&
                                                !e2e::SavedTextNow(data, "mode_state_at_closing").empty();
                                     });
    // Only death by SIGKILL gives this code (128 + 9 = 137). An app that crashed or used up its
    // frames gives another one and stops the test here.
    ASSERT_EQ(first.exitCode, 128 + SIGKILL) << first.output;
    ExpectCleanLog(data / "first.log");

    const auto before = Events(data);
    const auto starts = Params(before, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], Json::parse(R"({"level_number":1,"level_index":1,"gamemode":"ClassicObby","level_count":1})"));
    const auto passed = Params(before, "checkpoint_passed");
    ASSERT_GE(passed.size(), 2u);
    EXPECT_EQ(passed[1]["stage_number"], 2);
    // The visit is still open at the kill, so the exit_mode found later can only come from the
    // second start.
    EXPECT_TRUE(Params(before, "exit_mode").empty());

    const auto run = Json::parse(e2e::SavedTextNow(data, "state_at_app_closing"));
    const auto visit = Json::parse(e2e::SavedTextNow(data, "mode_state_at_closing"));
    EXPECT_EQ(run["level"], 1) << run;
    EXPECT_EQ(run["progress"], 40) << "2 of world 1's 5 checkpoints: " << run;
    EXPECT_EQ(run["deathCount"], 0) << run;
    EXPECT_GT(run["time"].get<int>(), 0) << run;
    EXPECT_EQ(visit["modeType"], "ClassicObby") << visit;
    EXPECT_GT(visit["timeSpent"].get<int>(), 0) << visit;

    // Taken before the second start, which adds to the same file.
    const size_t firstLines = LineCount(data / "analytics.jsonl");
    // This start has a fixed number of frames and opens the world's scene directly, so it needs no
    // input script and ends by itself with exit code 0.
    const e2e::RunResult second =
        e2e::RunFreewheel({"--headless", "--frames", "600", "--scene", "Classic Obby World", "--data-dir",
                           data.string(), "--log", (data / "second.log").string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ExpectCleanLog(data / "second.log");

    std::vector<Json> reported;
    // Other events may lie between these three. Filtering by name checks their order among
    // themselves: visit closed, run closed, new run opened.
    for (const auto& e : Events(data, firstLines))
        if (e["event"] == "exit_mode" || e["event"] == "level_finish" || e["event"] == "level_start")
            reported.push_back(e);
    ASSERT_EQ(reported.size(), 3u) << Json(reported).dump(1);
    EXPECT_EQ(reported[0]["event"], "exit_mode");
    // The time is compared with the saved record, so the report has to repeat what the first run
    // stored and not a time measured anew.
    EXPECT_EQ(reported[0]["params"], Json({{"gamemode", "ClassicObby"}, {"time_spent", visit["timeSpent"]}}));
    EXPECT_EQ(reported[1]["event"], "level_finish");
    // level_count is still 1 here, since this event closes the first run; the level_start after it
    // carries 2.
    EXPECT_EQ(reported[1]["params"], Json({{"level_number", 1},
                                           {"level_count", 1},
                                           {"level_index", 1},
                                           {"gamemode", "ClassicObby"},
                                           {"result", "game_closed"},
                                           {"time", run["time"]},
                                           {"progress", 40},
                                           {"death_count", 0},
                                           {"keys_collected", 0}}));
    EXPECT_EQ(reported[2]["event"], "level_start");
    EXPECT_EQ(reported[2]["params"]["level_count"], 2);

    // The store is opened after the app has exited. It shows that the raised count was saved as
    // well as reported.
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite"));
    EXPECT_EQ(store.GetInt("level_count", 0), 2);
}

TEST(TrackersRun, HeadlessAQuitInTheMiddleOfARunSavesTheVisitAndTheRunAsAPauseDoes) {
    e2e::TempDir dir;
    const auto& data = dir.path;
    const e2e::RunResult r = e2e::RunFreewheel({"--headless", "--frames", "3000", "--input-script",
                                                FW_SOURCE_DIR "/tests/data/world1-first-half.json", "--data-dir",
                                                data.string(), "--log", (data / "run.log").string()});
    // Nothing is killed here: the app has to end with exit code 0, and the store is read only
    // after that.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectCleanLog(data / "run.log");
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite"));
    const auto run = Json::parse(store.GetString("state_at_app_closing", "{}"));
    const auto visit = Json::parse(store.GetString("mode_state_at_closing", "{}"));
    // The same level, progress and mode as the paused and killed run leaves in the test above.
    EXPECT_EQ(run["level"], 1) << run;
    EXPECT_EQ(run["progress"], 40) << run;
    EXPECT_EQ(visit["modeType"], "ClassicObby") << visit;
    EXPECT_GT(visit["timeSpent"].get<int>(), 0) << visit;
}
