// Two headless runs on one data directory with an organic install: the first asks for the referrer, saves the
// verdict and keeps the attribution SDK off; the second uses the saved verdict and asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// The calls recorded in attribution.jsonl, as "service.call".
std::vector<std::string> RecordedCalls(const std::filesystem::path& dataDir) {
    std::vector<std::string> calls;
    std::ifstream in(dataDir / "attribution.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        // Service and call are joined so that one string identifies the call: appsflyer and
        // InitSdk become appsflyer.InitSdk.
        calls.push_back(record["service"].get<std::string>() + "." + record["call"].get<std::string>());
    }
    return calls;
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

// Both runs get the same data directory and settings, which lets the second find what the first
// has saved. The log name differs, so that each run's lines can be searched separately.
std::vector<std::string> RunArgs(const e2e::TempDir& dir, const std::string& log) {
    return {"--headless",
            "--frames",
            "120",
            "--data-dir",
            (dir.path / "data").string(),
            "--settings",
            (dir.path / "organic.json").string(),
            "--log",
            (dir.path / log).string()};
}

}  // namespace

TEST(AttributionRun, AnOrganicVerdictIsSavedOnceAndTheNextRunUsesItWithoutAsking) {
    e2e::TempDir dir;
    // The stream is a temporary and closes at the end of the statement, so the settings are on
    // disk before the first run starts. They make the referrer service answer with an organic
    // install after 200 ms.
    std::ofstream(dir.path / "organic.json")
        << R"({"installReferrer": {"answer": "referrer", "referrer": "utm_source=google-play&utm_medium=organic",
                                   "delayMs": 200}})";

    auto first = e2e::RunFreewheel(RunArgs(dir, "first.log"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string firstLog = ReadFile(dir.path / "first.log");
    EXPECT_NE(firstLog.find("[AF] InstallReferrer=utm_source=google-play&utm_medium=organic\n"), std::string::npos)
        << firstLog;
    // The Russian line says that the user is organic and that AppsFlyer will not be initialized;
    // the call counts below check that it indeed was not.
    EXPECT_NE(firstLog.find("[AF] Органический пользователь - AppsFlyer не будет инициализирован."), std::string::npos);
    {
        // The inner block ends the store's life before the second run opens the same database
        // file.
        engine::PrefsStore prefs;
        ASSERT_TRUE(prefs.Open(dir.path / "data" / "prefs.sqlite"));
        EXPECT_EQ(prefs.GetInt("AF_InstallReferrerProcessed"), 1);
        EXPECT_EQ(prefs.GetInt("AF_IsOrganicUser"), 1);
    }
    const auto firstCalls = RecordedCalls(dir.path / "data");
    EXPECT_EQ(Count(firstCalls, "install_referrer.GetInstallReferrerInfo"), 1);
    // InitSdk and StartSdk are counted separately, because an organic verdict must hold back both
    // of them.
    EXPECT_EQ(Count(firstCalls, "appsflyer.InitSdk"), 0);
    EXPECT_EQ(Count(firstCalls, "appsflyer.StartSdk"), 0);

    auto second = e2e::RunFreewheel(RunArgs(dir, "second.log"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string secondLog = ReadFile(dir.path / "second.log");
    // This line gives the verdict as read from the cache, and the check after it makes sure that
    // no fresh referrer was logged.
    EXPECT_NE(secondLog.find("[AF] Кеш referrer: isOrganicUser=True"), std::string::npos) << secondLog;
    EXPECT_EQ(secondLog.find("[AF] InstallReferrer"), std::string::npos);
    const auto allCalls = RecordedCalls(dir.path / "data");
    // The second run appends to the same attribution.jsonl, so its own calls are those after the
    // first run's. With 5 calls recorded after the first run and 7 after the second, the last 2
    // are the new ones.
    const std::vector<std::string> secondCalls(allCalls.begin() + long(firstCalls.size()), allCalls.end());
    EXPECT_EQ(Count(secondCalls, "install_referrer.GetInstallReferrerInfo"), 0);
    EXPECT_EQ(Count(secondCalls, "appsflyer.StartSdk"), 0);
    EXPECT_EQ(Count(secondCalls, "app_update.GetAppUpdateInfo"), 1) << "the update check runs on every start";
    for (const std::string* log : {&firstLog, &secondLog})
        EXPECT_EQ(log->find("[error]"), std::string::npos) << *log;
}
