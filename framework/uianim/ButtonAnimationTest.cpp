#include "framework/uianim/ButtonAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Color;
using engine::testing::TestWorld;

TEST(ButtonAnimationTest, DipsWhileTakingThePressedColourThenSpringsBack) {
    TestWorld world(TestWorld::FrameStep(0.25));
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Play");
    rect->SetAnchoredPosition({0, 50});
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(Color::white());
    TestComponents::Add<ButtonAnimation>(
        *rect->GetGameObject(),
        R"({"_buttonTransform": 1, "_buttonImage": 2, "_color": [1, 0, 0, 1], "_duration": 0.5, "_offsetY": 10})",
        {{1, rect}, {2, image}});
    struct Point {
        float y;
        float green;  // white to red and back: green and blue follow the same curve
    };
    // Down with the default ease (0.75 of the way at half time), up with OutCubic (0.875 at half time).
    const Point points[] = {{42.5f, 0.25f}, {40, 0}, {48.75f, 0.875f}, {50, 1}, {42.5f, 0.25f}};
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        EXPECT_NEAR(rect->GetAnchoredPosition().y, points[frame].y, 1e-3f);
        EXPECT_NEAR(image->GetColor().g, points[frame].green, 1e-4f);
        EXPECT_NEAR(image->GetColor().b, points[frame].green, 1e-4f);
        EXPECT_EQ(image->GetColor().r, 1.0f);
    }
}

}  // namespace
}  // namespace game
