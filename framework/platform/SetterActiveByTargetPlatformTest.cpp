// Active by the build's player flag, then hidden when that player is listed; decided on the first frame.
#include "framework/platform/SetterActiveByTargetPlatform.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"

using namespace game;
using sdk::DeviceType;

// Rows that set both flags give them opposite values, so reading the wrong one fails. The others
// keep the flag on and vary the list: Android listed hides the phone object, WebGLPlayer listed
// does not.
TEST(SetterActiveByTargetPlatformTest, TheBuildsFlagDecidesAndAListedPlayerHides) {
    const struct {
        DeviceType device;  // desktop: the web build, mobile: the phone build
        const char* fields;
        bool active;
    } cases[] = {
        {DeviceType::Mobile, R"({"_activeOnAndroid": true, "_activeOnWebGL": false})", true},
        {DeviceType::Mobile, R"({"_activeOnAndroid": false, "_activeOnWebGL": true})", false},
        {DeviceType::Mobile, R"({"_activeOnAndroid": true, "_disactivePlatforms": ["Android"]})", false},
        {DeviceType::Mobile, R"({"_activeOnAndroid": true, "_disactivePlatforms": ["WebGLPlayer"]})", true},
        {DeviceType::Desktop, R"({"_activeOnAndroid": false, "_activeOnWebGL": true})", true},
        {DeviceType::Desktop, R"({"_activeOnAndroid": true, "_activeOnWebGL": false})", false},
        {DeviceType::Desktop, R"({"_activeOnWebGL": true, "_disactivePlatforms": ["IPhonePlayer", "WebGLPlayer"]})",
         false},
    };
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        // Chosen before the component is added, so that Start finds the right player.
        sdk::WebPlatform::SetDeviceType(c.device);
        auto* setter = game::testing::AddWithFields<SetterActiveByTargetPlatform>("Panel", c.fields);
        // Start makes the decision, so the state is checked only after one frame.
        world.Step();
        // The last row lists two players with the match in second place, so the whole list has to
        // be searched.
        EXPECT_EQ(setter->GetGameObject()->IsActiveSelf(), c.active) << c.fields;
        EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    // Returns the shared device type to Desktop, the value the other tests also leave behind.
    sdk::WebPlatform::SetDeviceType(DeviceType::Desktop);
}
