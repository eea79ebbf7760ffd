// The device, portal and player the stand-in reports, from the settings, and its server clock.
#include "sdk/platform/WebPlatform.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "sdk/settings/Settings.h"

using sdk::DeviceType;
using sdk::RuntimePlatform;
using sdk::WebPlatform;
using sdk::WebPlatformType;

namespace {

// The reported device and portal are static and outlive a test, so the destructor puts the
// defaults back for whichever test runs next.
class WebPlatformTest : public ::testing::Test {
protected:
    ~WebPlatformTest() override {
        WebPlatform::SetDeviceType(DeviceType::Desktop);
        WebPlatform::SetPlatformType(WebPlatformType::None);
    }
    engine::testing::TestWorld world;
};

TEST_F(WebPlatformTest, SettingsChooseTheDeviceAndThePortal) {
    // One "platform" section and what it should lead to. A null warning means that Configure must
    // log nothing at all.
    struct Case {
        const char* platform;
        DeviceType device;
        WebPlatformType type;
        RuntimePlatform player;
        const char* warning;
    };
    const Case cases[] = {
        {R"({})", DeviceType::Desktop, WebPlatformType::None, RuntimePlatform::WebGLPlayer, nullptr},
        {R"({"device": "desktop", "type": "Poki"})", DeviceType::Desktop, WebPlatformType::Poki,
         RuntimePlatform::WebGLPlayer, nullptr},
        // The phone build knows no portal.
        {R"({"device": "mobile", "type": "Poki"})", DeviceType::Mobile, WebPlatformType::None, RuntimePlatform::Android,
         nullptr},
        {R"({"device": "tablet"})", DeviceType::Desktop, WebPlatformType::None, RuntimePlatform::WebGLPlayer,
         "WebPlatform stand-in: unknown device 'tablet', using desktop"},
        {R"({"type": "Steam"})", DeviceType::Desktop, WebPlatformType::None, RuntimePlatform::WebGLPlayer,
         "WebPlatform stand-in: unknown platform type 'Steam', using None"},
    };
    for (const Case& c : cases) {
        world.ClearLog();
        // Starts each case from a portal that none of them expects, so a Configure that left the
        // old value in place would fail.
        WebPlatform::SetPlatformType(WebPlatformType::Yandex);
        engine::Json root = engine::Json::object();
        // The fragment goes under "platform" because Configure looks up dotted keys such as
        // "platform.device". The empty fragment leaves both keys missing, which must give the
        // defaults without a warning.
        root["platform"] = engine::ParseJson(c.platform);
        WebPlatform::Configure(sdk::Settings(root));
        EXPECT_EQ(WebPlatform::GetDeviceType(), c.device) << c.platform;
        // Follows from the device alone, so "tablet", which falls back to desktop, must count as
        // desktop here too.
        EXPECT_EQ(WebPlatform::IsDesktop(), c.device == DeviceType::Desktop) << c.platform;
        EXPECT_EQ(WebPlatform::GetPlatformType(), c.type) << c.platform;
        EXPECT_EQ(WebPlatform::GetRuntimePlatform(), c.player) << c.platform;
        if (c.warning)
            EXPECT_TRUE(world.LogContains(c.warning)) << c.platform;
        else
            EXPECT_TRUE(world.Log().empty()) << c.platform;
    }
}

TEST_F(WebPlatformTest, ServerTimeIsTheEngineWallClockInLocalTime) {
    const engine::DateTime start = WebPlatform::GetServerTime();
    EXPECT_EQ(start.Kind(), engine::DateTimeKind::Local);
    // The test world starts its wall clock at a fixed moment, so the first reading can be compared
    // exactly.
    EXPECT_EQ(start, engine::DateTime::FromUnixTimeSeconds(1767225600).ToLocalTime());
    world.StepSeconds(90);
    // Moves the wall clock ahead by 86400 seconds on top of the 90 stepped, which shows that
    // server time follows the adjustable wall clock and not just the time played.
    world.App().GetClock().SetWallOffset(86400);
    const double elapsed = (WebPlatform::GetServerTime() - start).TotalSeconds();
    EXPECT_GE(elapsed, 86400 + 90);
    // The expected gap is 86490 seconds; up to one second more is allowed, because stepping whole
    // frames can overshoot.
    EXPECT_LT(elapsed, 86400 + 91);
}

// The fixture does not reset the kept address, so the test checks it only after its own call.
TEST_F(WebPlatformTest, OpenURLIsKeptAndLogged) {
    WebPlatform::OpenURL("https://example.org/more-games");
    EXPECT_EQ(WebPlatform::LastOpenedURL(), "https://example.org/more-games");
    EXPECT_TRUE(world.LogContains("https://example.org/more-games"));
}

}  // namespace
