// Consent and the age gate through the app: a phone's first run answers the gate by a scripted click and records
// the consent calls; later runs and desktop runs never meet the gate; a silent consent SDK is a warning after five
// seconds; in a window the consent dialog and the gate show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AppRun.h"

namespace {

// One constant serves as the click target in the script and as the text looked for in the second
// run's log, so the two cannot drift apart.
constexpr const char* kOver18 = "AgeGatePopup(Clone)/Panel/over18";

using e2e::ReadFile;

// consent.jsonl as "call:<name>" and "answer:<name>" entries.
std::vector<std::string> ConsentRecords(const std::filesystem::path& dataDir) {
    // The entries keep the file's order, which lets a test check the sequence of calls and
    // answers. A missing file gives an empty list, because the first getline fails. A line that is
    // not valid JSON throws and fails the test.
    std::vector<std::string> records;
    std::ifstream in(dataDir / "consent.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        records.push_back(record.contains("call") ? "call:" + record["call"].get<std::string>()
                                                  : "answer:" + record["answer"].get<std::string>());
    }
    return records;
}

std::filesystem::path ClickOver18(const std::filesystem::path& dir) {
    const auto script = dir / "over18.json";
    // The raw string is closed and reopened around the constant, so the event reads {"time": 3.0,
    // "click": "AgeGatePopup(Clone)/Panel/over18"}.
    std::ofstream(script) << R"({"events": [{"time": 3.0, "click": ")" << kOver18 << R"("}]})";
    return script;
}

// 300 frames at 60 a second are 5 s, which leaves 2 s after the click at 3 s. The data directory
// and the log are passed separately, so two runs can share saved state and still keep their own
// logs.
e2e::RunResult RunHeadless(const std::filesystem::path& data, const std::string& device,
                           const std::filesystem::path& script, const std::filesystem::path& log) {
    return e2e::RunFreewheel({"--headless", "--frames", "300", "--device", device, "--data-dir", data.string(),
                              "--input-script", script.string(), "--log", log.string()});
}

std::string AgeGroup(const std::filesystem::path& data) {
    // The two fallback texts differ on purpose of the checks: "(none)" tells that the store opened
    // and holds no age group, so a run that left no readable store cannot pass for one that
    // skipped the gate.
    engine::PrefsStore prefs;
    if (!prefs.Open(data / "prefs.sqlite")) return "(no store)";
    return prefs.GetString("age_group", "(none)");
}

}  // namespace

TEST(ConsentRun, APhonesFirstRunAnswersTheGateAndRecordsTheConsentCallsLaterRunsAskNothing) {
    e2e::TempDir dir;
    const auto data = dir.path / "data";
    const auto script = ClickOver18(dir.path);

    auto first = RunHeadless(data, "mobile", script, dir.path / "first.log");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string firstLog = ReadFile(dir.path / "first.log");
    EXPECT_EQ(AgeGroup(data), "age_18") << firstLog;
    // Comparing the whole list checks the order and also that no further call was made. Each call
    // has to be answered before the next one goes out.
    EXPECT_EQ(ConsentRecords(data),
              (std::vector<std::string>{"call:Update", "answer:Update", "call:LoadAndShowConsentFormIfRequired",
                                        "answer:LoadAndShowConsentFormIfRequired"}));
    EXPECT_EQ(firstLog.find("[UMP] "), std::string::npos) << firstLog;
    EXPECT_EQ(firstLog.find("rror"), std::string::npos) << firstLog;

    // Consent kept and the group chosen: nothing is asked again, and there is no gate to click.
    auto second = RunHeadless(data, "mobile", script, dir.path / "second.log");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string secondLog = ReadFile(dir.path / "second.log");
    // Both runs use the same data directory, so the four entries of the first run are still there
    // and the second must not add to them.
    EXPECT_EQ(ConsentRecords(data).size(), 4u) << secondLog;
    // The path has to be in this log: a click that finds no target is logged with its path, which
    // shows that the gate did not open again.
    EXPECT_NE(secondLog.find(kOver18), std::string::npos) << "the scripted click finds no gate: " << secondLog;
}

TEST(ConsentRun, ADesktopRunNeverMeetsTheGate) {
    e2e::TempDir dir;
    const auto data = dir.path / "data";
    // The script clicks at the gate here as well, so a gate that did open would save an age group
    // and fail the check below.
    auto r = RunHeadless(data, "desktop", ClickOver18(dir.path), dir.path / "run.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(AgeGroup(data), "(none)");
}

TEST(ConsentRun, ASilentConsentSdkIsTheWarningUmpTimeoutAfterFiveSeconds) {
    e2e::TempDir dir;
    std::ofstream(dir.path / "silent.json") << R"({"consent": {"status": "silent"}})";
    // 60 frames a second: the warning comes between 4.9 s and 5.2 s.
    for (const auto& [frames, logged] : {std::pair{"294", false}, std::pair{"312", true}}) {
        SCOPED_TRACE(frames);
        const auto log = dir.path / (std::string(frames) + ".log");
        auto r = e2e::RunFreewheel({"--headless", "--frames", frames, "--data-dir", (dir.path / frames).string(),
                                    "--settings", (dir.path / "silent.json").string(), "--log", log.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Comparing the search result with the expected flag covers both runs in one line: the
        // text must be absent in the short one and present in the long one.
        EXPECT_EQ(ReadFile(log).find("[UMP] timeout") != std::string::npos, logged) << ReadFile(log);
    }
}

TEST(ConsentRun, InAWindowTheConsentDialogAndThePhonesAgeGateShow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    e2e::TempDir dir;
    std::ofstream(dir.path / "obtained.json") << R"({"consent": {"status": "obtained"}})";
    struct Case {
        const char* name;
        const char* device;
        bool obtained;
        // What the screenshot is expected to show, as opposed to the fields above, which set up
        // the run.
        bool dialog, gate;
    };
    // The second case has consent given beforehand, so that the dialog does not stand over the
    // gate. The third expects neither, which also checks that the menu alone does not hold enough
    // blue or cream to pass the thresholds.
    const Case cases[] = {
        {"asked", "desktop", false, true, false},
        {"phone", "mobile", true, false, true},
        {"obtained", "desktop", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shot = dir.path / (std::string(c.name) + ".png");
        std::vector<std::string> args = {"--scene",      "Main Menu",  "--frames",   "300",
                                         "--device",     c.device,     "--data-dir", (dir.path / c.name).string(),
                                         "--screenshot", shot.string()};
        if (c.obtained) args.insert(args.end(), {"--settings", (dir.path / "obtained.json").string()});
        auto r = e2e::RunFreewheel(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string png = ReadFile(shot);
        engine::Texture2D image;
        ASSERT_TRUE(image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
        // The dialog's blue consent button and the gate's cream card, neither of which the menu has.
        int blue = 0, cream = 0;
        // Every second pixel of every second row is read, a quarter of the picture, so a count of
        // 500 stands for about 2000 pixels.
        for (int y = 0; y < image.GetHeight(); y += 2)
            for (int x = 0; x < image.GetWidth(); x += 2) {
                const engine::Color p = image.GetPixel(x, y);
                blue += p.r < 0.2f && p.g > 0.35f && p.g < 0.55f && p.b > 0.8f;
                // The upper limit on blue keeps white out: (1, 1, 1) passes the other conditions
                // but has too much blue to be the card's cream.
                cream += p.r > 0.95f && p.g > 0.93f && p.b > 0.85f && p.b < 0.95f;
            }
        EXPECT_EQ(blue > 500, c.dialog) << blue;
        EXPECT_EQ(cream > 500, c.gate) << cream;
    }
}
