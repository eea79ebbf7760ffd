// A run of the test track with a scripted thumb: hold forward for 3 s, then jump. Headless, the bike's run report
// in the log shows how high it jumped and where it ended; in a window, the screenshot shows the bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// The first log line that starts with `prefix`, or "".
std::string LogLine(const std::string& log, const std::string& prefix) {
    // When the matching line is the last one and has no newline, the second find gives npos. The
    // length is then far larger than what is left, and substr cuts it to the end of the log.
    const size_t at = log.find(prefix);
    if (at == std::string::npos) return {};
    return log.substr(at, log.find('\n', at) - at);
}

// The end-of-run line of the bike's run report.
struct RunEnd {
    // The numbers stay 0 when nothing was parsed, and 0 is also a plausible position, so callers
    // assert found before they look at the values.
    float x = 0, y = 0, z = 0, upright = 0, topSpeed = 0;
    bool found = false;
};
RunEnd ReadRunEnd(const std::string& log) {
    RunEnd end;
    // sscanf returns how many fields it converted, so 5 means the whole line had the expected
    // shape. A log without the line gives an empty string, for which sscanf returns EOF, and found
    // stays false.
    end.found =
        std::sscanf(LogLine(log, "Bike run: ").c_str(), "Bike run: ended at (%f, %f, %f), upright %f, top speed %f m/s",
                    &end.x, &end.y, &end.z, &end.upright, &end.topSpeed) == 5;
    return end;
}

// A stat the content gives the bike.
float ConfiguredStat(const char* name) {
    // The expected value is read from the source tree's content at run time, so retuning the bike
    // needs no change in the tests. The config is const, so name has to be an existing key of
    // "fields": the const operator[] of nlohmann::json does not add a missing one.
    const auto config = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/resources/BikeStatsConfig.json"));
    return config["fields"][name].get<float>();
}

// W from 0.5 s, Space tapped 3 s later.
std::filesystem::path WriteForwardThenJumpScript(const std::filesystem::path& dir) {
    const auto file = dir / "forward-then-jump.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the app is started. W has no release event, so the bike is still being driven
    // forward during the jump and until the run ends.
    std::ofstream(file) << R"({"events": [
        {"time": 0.5, "key": "W", "down": true},
        {"time": 3.5, "key": "Space", "down": true},
        {"time": 3.6, "key": "Space", "down": false}]})";
    return file;
}

// Building the arguments also writes the input script into dir, so dir must outlive the run. The
// app's data and its log go there too. Callers add their own options before or after this list.
std::vector<std::string> TrackRunArgs(const e2e::TempDir& dir, int frames) {
    return {"--scene",        "TestTrack",
            "--input-script", WriteForwardThenJumpScript(dir.path).string(),
            "--frames",       std::to_string(frames),
            "--data-dir",     dir.path.string(),
            "--log",          (dir.path / "run.log").string()};
}

}  // namespace

TEST(BikeRun, HeadlessTheBikeDrivesOnJumpsToItsHeightAndEndsUpright) {
    e2e::TempDir dir;
    // At 60 frames a second, 360 frames are 6 s. The jump is asked for at 3.5 s, which leaves 2.5
    // s for the bike to land and settle before the end position is reported.
    std::vector<std::string> args = TrackRunArgs(dir, 360);
    args.insert(args.begin(), "--headless");
    const auto r = e2e::RunFreewheel(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");

    // The jump line carries both the height reached and the height asked for. Anything but 2
    // converted fields means that the bike did not report a jump, and the comparisons below would
    // have no values to use.
    float rose = 0, asked = 0;
    ASSERT_EQ(std::sscanf(LogLine(log, "Bike jump: ").c_str(), "Bike jump: rose %f m of %f m", &rose, &asked), 2)
        << log;
    const float configured = ConfiguredStat("jumpHeight");
    // The height asked for must match the content to a centimetre, while the height reached may be
    // off by a tenth. For a configured height of 2 m, a rise from 1.8 m to 2.2 m passes.
    EXPECT_NEAR(asked, configured, 0.01f);
    EXPECT_NEAR(rose, configured, 0.1f * configured);

    const RunEnd end = ReadRunEnd(log);
    ASSERT_TRUE(end.found) << log;
    EXPECT_NEAR(end.x, 0, 1) << "it kept straight";
    // The accepted heights run from 0.5 m to 0.9 m, which rules out a bike still in the air as
    // well as one that fell through the ground.
    EXPECT_NEAR(end.y, 0.7f, 0.2f) << "back on its wheels on the ground";
    EXPECT_GT(end.z, 10) << "several metres on";
    EXPECT_GT(end.upright, 0.95f);
    EXPECT_EQ(log.find("Content error"), std::string::npos) << log;
}

TEST(BikeRun, HeadlessARideForwardThenIntoATurnWithTheRiderAndTheOrbitCameraLogsNoError) {
    e2e::TempDir dir;
    const auto script = dir.path / "forward-then-turn.json";
    // D is held for one second while W stays down. The 330 frames end the run at 5.5 s, one second
    // after D is let go.
    std::ofstream(script) << R"({"events": [
        {"time": 0.5, "key": "W", "down": true},
        {"time": 3.5, "key": "D", "down": true},
        {"time": 4.5, "key": "D", "down": false}]})";
    const auto r =
        e2e::RunFreewheel({"--headless", "--scene", "TestTrack", "--input-script", script.string(), "--frames", "330",
                           "--data-dir", dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    const RunEnd end = ReadRunEnd(log);
    ASSERT_TRUE(end.found) << log;
    EXPECT_GT(end.x, 1) << "the turn took it to the right of the camera's view";
    // Searching for "rror" finds both "Error" and "error".
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;
}

TEST(BikeRun, TheRemoteBikeStatsValueSetsTheTopSpeed) {
    e2e::TempDir dir;
    // Half the content's value keeps the two sources apart: if the content says 20, the run has to
    // top out at 10, and a run that ignored the remote file would miss by far more than the
    // tolerance.
    const float remoteMaxSpeed = ConfiguredStat("maxSpeed") / 2;
    const auto remote = dir.path / "remote.json";
    // The doubled braces make nested objects, so the file reads {"bike_stats":{"maxSpeed":...}}.
    // Other stats are left out of it.
    std::ofstream(remote) << nlohmann::json{{"bike_stats", {{"maxSpeed", remoteMaxSpeed}}}}.dump();
    std::vector<std::string> args = TrackRunArgs(dir, 360);
    args.insert(args.begin(), {"--headless", "--remote-config", remote.string()});
    const auto r = e2e::RunFreewheel(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    const RunEnd end = ReadRunEnd(log);
    ASSERT_TRUE(end.found) << log;
    // The comparison works in both directions: the bike must not pass the remote limit, and it
    // must also have reached it within the run.
    EXPECT_NEAR(end.topSpeed, remoteMaxSpeed, 0.1f);
}

TEST(BikeRun, InAWindowTheScreenshotShowsTheBike) {
    const char* display = std::getenv("DISPLAY");
    // An unset DISPLAY and an empty one both count as having no display.
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    e2e::TempDir dir;
    const auto shot = dir.path / "track.png";
    // Consent given before: no first-run dialog over the track.
    const auto settings = dir.path / "consented.json";
    std::ofstream(settings) << R"({"consent": {"status": "obtained"}})";
    // 150 frames of a sixtieth of a second are 2.5 s. The picture is taken with W held for 2 s and
    // before the scripted jump at 3.5 s.
    std::vector<std::string> args = TrackRunArgs(dir, 150);
    args.insert(args.end(),
                {"--frame-step", "0.0166667", "--settings", settings.string(), "--screenshot", shot.string()});
    const auto r = e2e::RunFreewheel(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string png = ReadFile(shot);
    engine::Texture2D image;
    ASSERT_TRUE(image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
    // The grey of the bike's tyres and the rider's shoes, which nothing else on the track has, in the middle of the
    // picture where the camera keeps the bike.
    int grey = 0;
    // The scan covers the middle half of the height and the middle third of the width. A 1280 by
    // 720 picture is read from x 426 to 852 and from y 180 to 539.
    for (int y = image.GetHeight() / 4; y < image.GetHeight() * 3 / 4; ++y)
        for (int x = image.GetWidth() / 3; x < image.GetWidth() * 2 / 3; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            // A pixel counts as grey when its channels lie close together and it is neither near
            // black nor near white. (0.40, 0.42, 0.45) has a spread of 0.05 and adds 1, while
            // (0.40, 0.42, 0.50) has a spread of 0.10 and adds 0.
            grey += high - low < 0.08f && low > 0.15f && high < 0.9f;
        }
    EXPECT_GT(grey, 200);
}
