// A UI element moves to the anchored position of the build on its first frame.
#include "framework/platform/RectTransfromPositionByTargetPlatform.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "framework/testing/TestFields.h"
#include "sdk/platform/WebPlatform.h"

using namespace game;
using sdk::DeviceType;

// The three positions all differ, so a mix-up of fields fails the test. The iOS one, (50, 60), is
// expected by neither row: Mobile must give the Android position.
TEST(RectTransfromPositionByTargetPlatformTest, TakesTheAnchoredPositionOfTheBuild) {
    const struct {
        DeviceType device;
        engine::Vector2 position;
    } cases[] = {{DeviceType::Mobile, {30, -40}}, {DeviceType::Desktop, {10, 20}}};
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        sdk::WebPlatform::SetDeviceType(c.device);
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->AddComponent<engine::Image>();  // a UI object: it has a rectangle transform
        // Held inactive until the fields are set, because Start reads them only once.
        button->SetActive(false);
        auto* placer = button->AddComponent<RectTransfromPositionByTargetPlatform>();
        game::testing::SetFields(*placer, R"({"_webglAnchoredPosition": [10, 20], "_mobileAnchoredPosition": [30, -40],
                                              "_iOSAnchoredPosition": [50, 60]})");
        button->SetActive(true);
        // Start runs within this step, so the position is read only afterwards.
        world.Step();
        auto* rect = dynamic_cast<engine::RectTransform*>(button->GetTransform());
        // Stops the test here if the cast failed, since the next line dereferences rect.
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->GetAnchoredPosition(), c.position);
        // front() is evaluated only when the check fails, so it is not called on an empty list.
        EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    // Puts the shared device type back for tests that follow.
    sdk::WebPlatform::SetDeviceType(DeviceType::Desktop);
}
