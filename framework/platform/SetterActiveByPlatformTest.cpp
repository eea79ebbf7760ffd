// Hidden on the listed portals, decided on the first frame.
#include "framework/platform/SetterActiveByPlatform.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"

using namespace game;
using sdk::DeviceType;
using sdk::WebPlatformType;

// The last two rows set the portal to Poki on a phone, where None is reported instead: listing
// Poki leaves the object shown, while listing None hides it.
TEST(SetterActiveByPlatformTest, HiddenOnlyOnAListedPortal) {
    const struct {
        DeviceType device;
        WebPlatformType portal;
        const char* fields;
        bool active;
    } cases[] = {
        {DeviceType::Desktop, WebPlatformType::Poki, R"({"_disactivatePlatforms": ["Poki", "VK"]})", false},
        {DeviceType::Desktop, WebPlatformType::Yandex, R"({"_disactivatePlatforms": ["Poki", "VK"]})", true},
        {DeviceType::Desktop, WebPlatformType::None, R"({"_disactivatePlatforms": []})", true},
        // The phone build reports no portal.
        {DeviceType::Mobile, WebPlatformType::Poki, R"({"_disactivatePlatforms": ["Poki"]})", true},
        {DeviceType::Mobile, WebPlatformType::Poki, R"({"_disactivatePlatforms": ["None"]})", false},
    };
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        // Device and portal are both set before the object exists, as the reported portal depends
        // on the two together.
        sdk::WebPlatform::SetDeviceType(c.device);
        sdk::WebPlatform::SetPlatformType(c.portal);
        auto* setter = game::testing::AddWithFields<SetterActiveByPlatform>("Banner", c.fields);
        // Still active after creation even in the rows that end hidden, which shows that the
        // decision waits for Start.
        EXPECT_TRUE(setter->GetGameObject()->IsActiveSelf());
        world.Step();
        EXPECT_EQ(setter->GetGameObject()->IsActiveSelf(), c.active) << c.fields;
        EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    // Both settings are static, so both are put back for later tests.
    sdk::WebPlatform::SetDeviceType(DeviceType::Desktop);
    sdk::WebPlatform::SetPlatformType(WebPlatformType::None);
}
