// Headless runs of the whole game with the ads stand-in: once consent is gathered (or has timed out) the SDK starts
// and both full-screen formats load, and an interstitial that is never served is asked for again after a growing
// wait, settling at one request a minute.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// Engine-clock times of the ads.jsonl records named `name`.
std::vector<double> TimesOf(const std::filesystem::path& dataDir, const std::string& name) {
    std::vector<double> times;
    std::ifstream in(dataDir / "ads.jsonl");
    // Each line is a JSON object of its own. A missing file gives an empty list, because getline
    // fails at once on a stream that did not open, and a malformed line makes parse throw, which
    // fails the test.
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record["name"] == name) times.push_back(record["clock"].get<double>());
    }
    return times;
}

// Wall-clock time of the first record of `file` whose `key` is `value`, or -1.
double WallTimeOf(const std::filesystem::path& file, const std::string& key, const std::string& value) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        // Records without the key are passed over thanks to the default; operator[] on a const
        // object has no defined result for a missing key.
        if (record.value(key, "") == value) return record["time"].get<double>();
    }
    // No real time is negative, so the caller's checks fail when the record is absent instead of
    // comparing against a plausible value.
    return -1;
}

// The fixed step of 0.05 s turns the frame count into simulated time: 60 frames are 3 s, 200 are
// 10 s and 14400 are 720 s.
std::vector<std::string> RunArgs(const e2e::TempDir& dir, const std::string& frames, const std::string& settings) {
    std::vector<std::string> args{"--headless",
                                  "--frames",
                                  frames,
                                  "--frame-step",
                                  "0.05",
                                  "--data-dir",
                                  (dir.path / "data").string(),
                                  "--log",
                                  (dir.path / "run.log").string()};
    if (!settings.empty()) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the game is launched with it.
        std::ofstream(dir.path / "settings.json") << settings;
        args.insert(args.end(), {"--settings", (dir.path / "settings.json").string()});
    }
    return args;
}

}  // namespace

TEST(AdsRun, AfterConsentTheDefaultSettingsLoadAnInterstitialAndARewardedAd) {
    e2e::TempDir dir;
    auto run = e2e::RunFreewheel(RunArgs(dir, "60", ""));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_NE(log.find("[AdMob] Interstitial loaded\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[AdMob] Rewarded loaded\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[UMP] "), std::string::npos) << log;
    const auto data = dir.path / "data";
    EXPECT_EQ(TimesOf(data, "MobileAds.Initialize").size(), 1u);
    // The SDK starts once the consent form has been answered, not before.
    const double consented = WallTimeOf(data / "consent.jsonl", "answer", "LoadAndShowConsentFormIfRequired");
    ASSERT_GT(consented, 0) << ReadFile(data / "consent.jsonl");
    // The two records lie in different files, so their order is judged by the wall-clock time that
    // both carry. An Initialize that never happened gives -1 and fails here as well.
    EXPECT_GE(WallTimeOf(data / "ads.jsonl", "name", "MobileAds.Initialize"), consented);
}

TEST(AdsRun, AConsentSdkThatNeverAnswersStillLetsTheAdsStartAfterItsTimeOut) {
    e2e::TempDir dir;
    // Ten simulated seconds leave room for the consent time-out at about 5 s and for both ads to
    // load after it.
    auto run = e2e::RunFreewheel(RunArgs(dir, "200", R"({"consent": {"status": "silent"}})"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "run.log");
    const size_t timeout = log.find("[warning] [UMP] timeout\n");
    ASSERT_NE(timeout, std::string::npos) << log;
    EXPECT_GT(log.find("[AdMob] Interstitial loaded\n"), timeout) << log;
    EXPECT_NE(log.find("[AdMob] Rewarded loaded\n"), std::string::npos) << log;
    const auto starts = TimesOf(dir.path / "data", "MobileAds.Initialize");
    ASSERT_EQ(starts.size(), 1u);
    // The clock is the engine's, and the tolerance of 0.2 s allows for four frames of 0.05 s.
    EXPECT_NEAR(starts[0], 5, 0.2);
}

TEST(AdsRun, AnUnservedInterstitialIsAskedForAfterAGrowingWaitThenOnceAMinute) {
    // A fill of 0 means that no interstitial is ever served, and with no load latency the gap
    // between two requests is the wait alone.
    e2e::TempDir dir;
    // Twelve simulated minutes.
    auto run =
        e2e::RunFreewheel(RunArgs(dir, "14400", R"({"ads": {"interstitial": {"fill": 0, "load_latency_s": 0}}})"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_NE(log.find("[AdMob] Interstitial failed to load: No ad to show."), std::string::npos) << log;
    EXPECT_NE(log.find("[AdMob] Rewarded loaded"), std::string::npos);

    const std::vector<double> loads = TimesOf(dir.path / "data", "InterstitialAd.Load");
    // The loop below reads up to the seventh request, so a shorter list has to stop the test here.
    ASSERT_GE(loads.size(), 8u);
    // Each wait is twice the one before. Together they make 126 s, so the seventh request comes
    // about two minutes after the first and the rest of the run shows the settled wait.
    const double expected[] = {2, 4, 8, 16, 32, 64};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.2) << "wait before request " << i + 2;
    int lateRequests = 0;
    for (size_t i = 1; i < loads.size(); ++i) {
        // Only requests between 600 s and the end at 720 s are looked at. Spaced 64 s apart, one
        // or two of them fit into those 120 s, which is what the limits after the loop allow.
        if (loads[i] < 600) continue;
        ++lateRequests;
        EXPECT_NEAR(loads[i] - loads[i - 1], 64, 0.2) << "request at " << loads[i] << " s";
    }
    EXPECT_GE(lateRequests, 1);
    EXPECT_LE(lateRequests, 2);
}
