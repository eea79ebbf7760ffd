// The remote-configuration stand-in: fetch from the values file after the delay, activate, and the three ways a
// fetch can go (success, failure, no answer), on the engine clock.
#include "sdk/firebase/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/TestWorld.h"
#include "sdk/settings/Settings.h"

using namespace sdk;

namespace {

// Gives each test its own world and a values file with a boolean, a number, a text and a nested
// object. The service is one instance for the whole process, so the tests that fetch call
// Configure first to drop what an earlier test left.
class FirebaseRemoteConfigTest : public ::testing::Test {
protected:
    FirebaseRemoteConfigTest() {
        file = world.DataDir() / "values.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test reads it.
        std::ofstream(file) << R"({"flag": true, "count": 3, "name": "obby", "table": {"a": [1, 2]}})";
    }
    FirebaseRemoteConfig& Service() { return FirebaseRemoteConfig::DefaultInstance(); }

    engine::testing::TestWorld world;
    std::filesystem::path file;
};

}  // namespace

TEST_F(FirebaseRemoteConfigTest, AFetchReadsTheFileAfterTheDelayAndActivationPublishesIt) {
    FirebaseRemoteConfig::Configure({file, true, 500, LastFetchStatus::Success});
    auto fetch = Service().FetchAsync(engine::TimeSpan::Zero);
    // 450 ms falls short of the 500 ms delay; the next step reaches 550 ms and passes it.
    world.StepSeconds(0.45);
    EXPECT_FALSE(fetch.IsCompleted());
    world.StepSeconds(0.1);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(Service().AllValues().empty()) << "fetched values are not active before activation";

    EXPECT_TRUE(Service().ActivateAsync().Result());
    EXPECT_FALSE(Service().ActivateAsync().Result()) << "nothing new the second time";
    EXPECT_EQ(Service().GetValue("name").StringValue(), "obby");
    EXPECT_EQ(Service().GetValue("count").LongValue(), 3);
    EXPECT_TRUE(Service().GetValue("flag").BooleanValue());
    // The spaces in the file are gone because a nested value is parsed and written out again in
    // compact form.
    EXPECT_EQ(Service().GetValue("table").StringValue(), R"({"a":[1,2]})");
    EXPECT_EQ(Service().GetValue("absent").StringValue(), "");
    // The lookup of the absent key must not have added it to the active map.
    EXPECT_EQ(Service().AllValues().count("absent"), 0u);
}

TEST_F(FirebaseRemoteConfigTest, ACacheAgeReusesARecentFetchWhileZeroAlwaysAsksTheServer) {
    FirebaseRemoteConfig::Configure({file, true, 200, LastFetchStatus::Success});
    auto first = Service().FetchAsync(engine::TimeSpan::Zero);
    world.StepSeconds(0.3);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    // The 200 ms fetch ended within the 300 ms step, far less than an hour ago, so this task is
    // complete on return, without a further step.
    EXPECT_TRUE(Service().FetchAsync(engine::TimeSpan::FromHours(1)).IsCompletedSuccessfully());
    // A zero expiration skips the cache check, so a new 200 ms wait begins and is still open while
    // the clock stands still.
    EXPECT_FALSE(Service().FetchAsync(engine::TimeSpan::Zero).IsCompleted());
}

TEST_F(FirebaseRemoteConfigTest, AFailingServerFaultsTheFetch) {
    FirebaseRemoteConfig::Configure({file, true, 0, LastFetchStatus::Failure});
    auto fetch = Service().FetchAsync(engine::TimeSpan::Zero);
    // Even a delay of 0 goes through the engine's Delay, so the world is stepped before the
    // outcome is checked.
    world.Step(2);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    // A failed fetch does not raise the flag, so activation has nothing to publish.
    EXPECT_FALSE(Service().ActivateAsync().Result());
    EXPECT_TRUE(Service().AllValues().empty());
}

TEST_F(FirebaseRemoteConfigTest, AnUnreadableFileCountsAsAFailedFetch) {
    // The configured result is Success, so the fault can come only from the file that cannot be
    // opened.
    FirebaseRemoteConfig::Configure({world.DataDir() / "absent.json", true, 0, LastFetchStatus::Success});
    auto fetch = Service().FetchAsync(engine::TimeSpan::Zero);
    world.Step(2);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_TRUE(world.LogContains("cannot open"));
}

TEST_F(FirebaseRemoteConfigTest, AServerThatIsOffNeverAnswersAndShutdownCancelsTheWait) {
    Settings settings;
    FirebaseRemoteConfig::Configure(FirebaseRemoteConfig::ServerFromSettings(settings, "off", file));
    auto fetch = Service().FetchAsync(engine::TimeSpan::Zero);
    // A minute of engine time changes nothing, because the wait for a silent server is infinite.
    world.StepSeconds(60);
    EXPECT_FALSE(fetch.IsCompleted());
    world.Shutdown();
    // Shutdown cancels the delay, and the fetch's continuation passes that on to the task.
    EXPECT_TRUE(fetch.IsCanceled());
}

TEST_F(FirebaseRemoteConfigTest, TheServerComesFromTheOptionAndTheSettings) {
    Settings settings(engine::ParseJson(R"({"remoteConfig": {"fetchDelayMs": 250, "fetchStatus": "Pending"}})"));
    // An empty option selects the default file, a name selects that file, and "off" clears
    // answers. No file is opened here, so the paths need not exist.
    auto byDefault = FirebaseRemoteConfig::ServerFromSettings(settings, "", "content/remote-config.json");
    EXPECT_EQ(byDefault.valuesFile, "content/remote-config.json");
    EXPECT_TRUE(byDefault.answers);
    EXPECT_DOUBLE_EQ(byDefault.fetchDelayMs, 250);
    EXPECT_EQ(byDefault.fetchResult, LastFetchStatus::Pending);
    EXPECT_EQ(FirebaseRemoteConfig::ServerFromSettings(settings, "other.json", "x").valuesFile, "other.json");
    EXPECT_FALSE(FirebaseRemoteConfig::ServerFromSettings(settings, "off", "x").answers);
}
