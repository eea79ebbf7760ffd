// Consent at start-up: the boot scene's ad object gathers it before the ads start, and a consent failure is only a
// "[UMP] " warning.
#include "monetization/ads/AdMobConsent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "monetization/ads/AdMobService.h"
#include "sdk/consent/ConsentInformation.h"
#include "startup/testing/StartupRun.h"

using namespace game;

namespace {

// The "[UMP] " lines of the run, with their kind.
std::vector<engine::LogEntry> UmpLines(const engine::testing::TestWorld& world) {
    std::vector<engine::LogEntry> lines;
    for (const engine::LogEntry& e : world.Log())
        if (e.message.rfind("[UMP] ", 0) == 0) lines.push_back(e);
    return lines;
}

}  // namespace

TEST(AdMobConsentStartTest, ASilentConsentSdkIsAWarningFiveSecondsAfterTheFirstFrame) {
    game::testing::StartupRun run;
    run.Start(engine::ParseJson(R"({"consent": {"status": "silent"}})"));
    ASSERT_NE(AdMobService::Instance(), nullptr);
    EXPECT_NE(AdMobService::Instance()->GetGameObject()->GetComponent<AdMobConsent>(), nullptr);
    run.world.StepSeconds(4.9);
    EXPECT_TRUE(UmpLines(run.world).empty());
    run.world.StepSeconds(0.3);
    const auto lines = UmpLines(run.world);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "[UMP] timeout");
    EXPECT_EQ(lines[0].type, engine::LogType::Warning);
    // The run asks on the frame after the first one and gives up 5 s of real time later.
    EXPECT_NEAR(run.TimeOf("[UMP] timeout"), 5.0 + 2.0 / 60, 1.5 / 60);
    sdk::ConsentInformation::Configure(sdk::ConsentBehaviour{});
}

TEST(AdMobConsentStartTest, ConsentObtainedOrFailingLogsAsExpected) {
    struct Case {
        const char* settings;
        const char* line;  // null: no "[UMP] " line at all
    };
    const Case cases[] = {
        {R"({"consent": {"status": "obtained"}})", nullptr},
        {R"({"consent": {"status": "required", "form": "consent"}})", nullptr},
        {R"({"consent": {"status": "error", "update_error": "no network"}})", "[UMP] no network"},
        {R"({"consent": {"status": "required", "form": "error", "form_error": "no form"}})", "[UMP] no form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        game::testing::StartupRun run;
        run.Start(engine::ParseJson(c.settings));
        run.world.StepSeconds(6);
        const auto lines = UmpLines(run.world);
        if (!c.line) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].message, c.line);
        }
        EXPECT_TRUE(run.world.Errors().empty());
    }
    sdk::ConsentInformation::Configure(sdk::ConsentBehaviour{});
}
