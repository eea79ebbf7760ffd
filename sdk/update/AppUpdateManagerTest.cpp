// The update stand-in: its settings, and its answers after the delay on the engine's clock.
#include "sdk/update/AppUpdateManager.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "sdk/settings/Settings.h"

using namespace sdk;

namespace {
// The configured behaviour is a static shared by every manager, so each test puts the defaults
// back; otherwise one test's delay or error code would carry over into the next.
struct AppUpdateManagerTest : ::testing::Test {
    void TearDown() override { AppUpdateManager::Configure(AppUpdateBehaviour{}); }
};
}  // namespace

TEST_F(AppUpdateManagerTest, ReadsItsSettingsAndNamesAnUnknownCode) {
    engine::testing::TestWorld world;
    AppUpdateManager::Configure(Settings(engine::ParseJson(
        R"({"appUpdate": {"updateAvailable": true, "requestError": "Oops", "flowResult": "ErrorUserCanceled",
            "delayMs": 40}})")));
    const AppUpdateBehaviour& b = AppUpdateManager::Configuration();
    EXPECT_TRUE(b.updateAvailable);
    // "Oops" is no error-code name: it becomes ErrorUnknown and is logged with its settings key,
    // while the other fields are still read.
    EXPECT_EQ(b.requestError, AppUpdateErrorCode::ErrorUnknown);
    EXPECT_EQ(b.flowResult, AppUpdateErrorCode::ErrorUserCanceled);
    EXPECT_DOUBLE_EQ(b.delayMs, 40);
    EXPECT_TRUE(world.LogContains("unknown error code 'Oops' in 'appUpdate.requestError'"));
}

TEST_F(AppUpdateManagerTest, AnswersAfterTheDelayAndAFlowNeedsAnUpdate) {
    engine::testing::TestWorld world;
    AppUpdateManager::Configure(
        AppUpdateBehaviour{true, AppUpdateErrorCode::NoError, AppUpdateErrorCode::NoError, 300});
    AppUpdateManager manager;
    auto info = manager.GetAppUpdateInfo();
    // The delay is 300 ms: at 0.25 s the answer is still pending, and at 0.25 + 0.1 = 0.35 s it
    // has arrived.
    world.StepSeconds(0.25);
    EXPECT_FALSE(info.IsCompleted());
    world.StepSeconds(0.1);
    ASSERT_TRUE(info.IsCompletedSuccessfully());
    EXPECT_TRUE(info.Result().IsSuccessful());
    EXPECT_EQ(info.Result().info.updateAvailability, UpdateAvailability::UpdateAvailable);

    // The configured flow result is NoError for both flows, so the stale one can only fail because
    // its information says there is no update.
    auto stale = manager.StartUpdate(AppUpdateInfo{UpdateAvailability::UpdateNotAvailable},
                                     AppUpdateOptions::ImmediateAppUpdateOptions());
    auto pending = manager.StartUpdate(info.Result().info, AppUpdateOptions::ImmediateAppUpdateOptions());
    world.StepSeconds(0.35);
    EXPECT_EQ(stale.Result(), AppUpdateErrorCode::ErrorUpdateFailed);
    EXPECT_EQ(pending.Result(), AppUpdateErrorCode::NoError);

    // No time is stepped after this request, so the shutdown meets it inside its delay and must
    // cancel it.
    auto cut = manager.GetAppUpdateInfo();
    world.Shutdown();
    EXPECT_TRUE(cut.IsCanceled());
}
