// Shown exactly when the device's desktop flag matches, decided when created.
#include "framework/platform/SetterActiveByDevice.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"
#include "sdk/platform/WebPlatform.h"

using namespace game;
using sdk::DeviceType;

// Covers all four pairs of device and flag; the last row matters because two false values also
// count as a match.
TEST(SetterActiveByDeviceTest, ActiveExactlyWhenTheDesktopFlagMatches) {
    const struct {
        DeviceType device;
        bool activeOnDesktop, active;
    } cases[] = {{DeviceType::Desktop, true, true},
                 {DeviceType::Desktop, false, false},
                 {DeviceType::Mobile, true, false},
                 {DeviceType::Mobile, false, true}};
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        // Set before the component is created, because Awake reads the device type at once and
        // does not look again.
        sdk::WebPlatform::SetDeviceType(c.device);
        // The field is passed in at creation for the same reason: setting it afterwards would come
        // too late for Awake.
        auto* setter = game::testing::AddWithFields<SetterActiveByDevice>(
            "Hint", c.activeOnDesktop ? R"({"_activeOnDesktop": true})" : R"({"_activeOnDesktop": false})");
        // Decided in the creation step, before any frame.
        EXPECT_EQ(setter->GetGameObject()->IsActiveSelf(), c.active) << c.activeOnDesktop;
        EXPECT_TRUE(world.Errors().empty());
    }
    // Restores the static device type, which the next test would otherwise inherit.
    sdk::WebPlatform::SetDeviceType(DeviceType::Desktop);
}
