// The update check on the service's first frame: the immediate flow only when the store has an update.
#include "telemetry/attribution/AppUpdateService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/update/AppUpdateManager.h"

using namespace game;
using engine::testing::TestWorld;
using sdk::AppUpdateBehaviour;
using sdk::AppUpdateErrorCode;
using sdk::AttributionCalls;

namespace {

// The store's behaviour and the call record are set through static functions, so the record is
// cleared before each test and the default behaviour is restored after it.
struct AppUpdateServiceTest : ::testing::Test {
    void SetUp() override { AttributionCalls::Clear(); }
    void TearDown() override { sdk::AppUpdateManager::Configure(AppUpdateBehaviour{}); }
};

// Only adds the component; its Start, and with it the check, waits for the world's next step.
AppUpdateService* Create() {
    return engine::GameObject::Create("AppUpdateService")->AddComponent<AppUpdateService>();
}

}  // namespace

TEST_F(AppUpdateServiceTest, OnlyAnAvailableUpdateStartsTheImmediateFlowAndNothingIsLogged) {
    struct Case {
        const char* name;
        bool updateAvailable;
        AppUpdateErrorCode requestError;
        AppUpdateErrorCode flowResult;
        bool startsFlow;
    };
    // The failed request still has an update on offer, so it is the error alone that must stop the
    // flow. The cancelled flow still counts as started, because cancelling happens after
    // StartUpdate.
    const Case cases[] = {
        {"update available", true, AppUpdateErrorCode::NoError, AppUpdateErrorCode::NoError, true},
        {"update available, flow cancelled", true, AppUpdateErrorCode::NoError, AppUpdateErrorCode::ErrorUserCanceled,
         true},
        {"no update", false, AppUpdateErrorCode::NoError, AppUpdateErrorCode::NoError, false},
        {"request failed", true, AppUpdateErrorCode::ErrorApiNotAvailable, AppUpdateErrorCode::NoError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributionCalls::Clear();
        // A new world for each case: if the previous service were still alive, the new one would
        // destroy itself as a duplicate and ask nothing.
        TestWorld world;
        sdk::AppUpdateManager::Configure(AppUpdateBehaviour{c.updateAvailable, c.requestError, c.flowResult, 100});
        Create();
        EXPECT_TRUE(AttributionCalls::Names("app_update").empty()) << "nothing before the first frame";
        // The first frame gets as far as sending the request; the flow is not recorded until the
        // answer has arrived.
        world.Step();
        EXPECT_EQ(AttributionCalls::Names("app_update"), std::vector<std::string>{"GetAppUpdateInfo"});
        // Leaves time for the answer and for a flow to begin, so a missing StartUpdate means it
        // was not called rather than not called yet.
        world.StepSeconds(0.5);
        const std::vector<std::string> expected = c.startsFlow
                                                      ? std::vector<std::string>{"GetAppUpdateInfo", "StartUpdate"}
                                                      : std::vector<std::string>{"GetAppUpdateInfo"};
        EXPECT_EQ(AttributionCalls::Names("app_update"), expected);
        // StartUpdate is the last call when the flow runs, so back() holds its arguments; the
        // false is the option passed by the service.
        if (c.startsFlow) {
            EXPECT_EQ(AttributionCalls::Recorded().back().args, (engine::Json{{"updateAvailability", "UpdateAvailable"},
                                                                              {"type", "Immediate"},
                                                                              {"allowAssetPackDeletion", false}}));
        }
        EXPECT_TRUE(world.Log().empty());
    }
}

TEST_F(AppUpdateServiceTest, ADuplicateRemovesOnlyItselfAndTheCheckRunsOnce) {
    TestWorld world;
    AppUpdateService* first = Create();
    engine::GameObject* other = engine::GameObject::Create("Other");
    AppUpdateService* second = other->AddComponent<AppUpdateService>();
    // A Ref can be asked after the component is destroyed, when the raw pointer would dangle.
    engine::Ref<AppUpdateService> secondRef(second);
    world.Step(2);
    // The first component created starts first and claims the instance, so the second finds it
    // alive and gives way.
    EXPECT_EQ(AppUpdateService::Instance(), first);
    EXPECT_EQ(secondRef.Get(), nullptr);
    EXPECT_TRUE(engine::IsAlive(other->GetObjectId()));
    // A single request shows that the duplicate returned before starting a check of its own.
    EXPECT_EQ(AttributionCalls::Names("app_update"), std::vector<std::string>{"GetAppUpdateInfo"});
}
