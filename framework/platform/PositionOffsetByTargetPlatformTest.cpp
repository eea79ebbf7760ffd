// An object is nudged by the offset of the build on its first frame.
#include "framework/platform/PositionOffsetByTargetPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"
#include "sdk/platform/WebPlatform.h"

using namespace game;
using sdk::DeviceType;

// The second row sets only the Android offset, so the desktop build falls back on the default web
// offset: 2 - 0.106 = 1.894 and 3 + 0.044 = 3.044.
TEST(PositionOffsetByTargetPlatformTest, AddsTheOffsetOfTheBuildToTheLocalPosition) {
    const struct {
        DeviceType device;
        const char* fields;
        engine::Vector3 position;
    } cases[] = {
        {DeviceType::Mobile, R"({"_androidLocalPositionOffset": [0, 0.5, -1]})", {1, 2.5f, 2}},
        {DeviceType::Desktop, R"({"_androidLocalPositionOffset": [0, 0.5, -1]})", {1, 1.894f, 3.044f}},
        {DeviceType::Desktop, R"({"_webGLLocalPositionOffset": [1, 1, 1]})", {2, 3, 4}},
    };
    for (const auto& c : cases) {
        engine::testing::TestWorld world;
        sdk::WebPlatform::SetDeviceType(c.device);
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->GetTransform()->SetLocalPosition({1, 2, 3});
        // Inactive while the fields are filled in, so that Start cannot run with the default
        // offsets.
        label->SetActive(false);
        game::testing::SetFields(*label->AddComponent<PositionOffsetByTargetPlatform>(), c.fields);
        label->SetActive(true);
        // A second addition would show here: the first row would end at y = 3 instead of 2.5.
        world.Step(2);  // once only
        const engine::Vector3 p = label->GetTransform()->GetLocalPosition();
        // The sums are floats, so they are compared with a tolerance.
        EXPECT_NEAR(p.x, c.position.x, 1e-5) << c.fields;
        EXPECT_NEAR(p.y, c.position.y, 1e-5) << c.fields;
        EXPECT_NEAR(p.z, c.position.z, 1e-5) << c.fields;
    }
    // The device type is static state that outlives the test.
    sdk::WebPlatform::SetDeviceType(DeviceType::Desktop);
}
