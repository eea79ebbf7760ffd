// The dependency check's stand-in answers with the configured status after the configured delay.
#include "sdk/firebase/FirebaseApp.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "sdk/settings/Settings.h"

using namespace sdk;

TEST(FirebaseAppTest, AnswersWithTheConfiguredStatusAfterTheDelay) {
    engine::testing::TestWorld world;
    FirebaseApp::Configure(Settings(engine::ParseJson(
        R"({"firebase": {"dependencyStatus": "UnavailableMissing", "dependencyCheckDelayMs": 300}})")));
    auto check = FirebaseApp::CheckAndFixDependenciesAsync();
    // 0.25 s is 250 ms, short of the configured 300 ms. The next step brings the clock to 350 ms,
    // past the delay.
    world.StepSeconds(0.25);
    EXPECT_FALSE(check.IsCompleted());
    world.StepSeconds(0.1);
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(ToString(check.Result()), "UnavailableMissing");
}

TEST(FirebaseAppTest, AnUnknownStatusNameIsLoggedAndCountsAsUnavailable) {
    engine::testing::TestWorld world;
    // "Fine" has no row in the name table, so the status becomes UnavailableOther and does not
    // stay at what was configured before.
    FirebaseApp::Configure(Settings(engine::ParseJson(R"({"firebase": {"dependencyStatus": "Fine"}})")));
    EXPECT_EQ(FirebaseApp::Configuration().status, DependencyStatus::UnavailableOther);
    EXPECT_TRUE(world.LogContains("unknown dependency status 'Fine'"));
    // Empty settings bring back both defaults. The configuration is static and outlives a test, so
    // this also clears the odd status set above.
    FirebaseApp::Configure(Settings());
    EXPECT_EQ(FirebaseApp::Configuration().status, DependencyStatus::Available);
    EXPECT_DOUBLE_EQ(FirebaseApp::Configuration().delayMs, 0);
}
