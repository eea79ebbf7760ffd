/*
 * Steps two tiles through fixed quarter-second frames until each has jumped once, comparing their
 * x with worked values, then stops game time to check that the drift stops too.
 */
#include "framework/effects/BackgroundScroller.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

TEST(BackgroundScrollerTest, TwoTilesLeapfrogIntoAnEndlessStrip) {
    TestWorld world(TestWorld::FrameStep(0.25));
    engine::RectTransform* a = engine::RectTransform::CreateObject("Back A");
    engine::RectTransform* b = engine::RectTransform::CreateObject("Back B");
    a->SetSizeDelta({100, 50});
    b->SetSizeDelta({100, 50});
    b->SetAnchoredPosition({100, 0});
    engine::GameObject* go = engine::GameObject::Create("Background");
    TestComponents::Add<BackgroundScroller>(*go, R"({"_backs": [1, 2], "_scrollSpeed": 100})", {{1, a}, {2, b}});
    // 25 a frame. A tile jumps only once it is past -100 when a frame begins: A at -125 becomes 75, then 50.
    struct Point {
        int frames;
        float a, b;
    };
    // Frames count from the previous row, so the rows check frames 4, 5, 6, 10 and 11. B jumps in
    // the tenth: -125 becomes 75, then 50.
    const Point points[] = {{4, -100, 0}, {1, -125, -25}, {1, 50, -50}, {4, -50, 50}, {1, -75, 25}};
    int frames = 0;
    for (const Point& p : points) {
        world.Step(p.frames);
        frames += p.frames;
        EXPECT_FLOAT_EQ(a->GetAnchoredPosition().x, p.a) << "after " << frames << " frames";
        EXPECT_FLOAT_EQ(b->GetAnchoredPosition().x, p.b) << "after " << frames << " frames";
    }
    // The step is scaled by deltaTime, so at scale 0 A stays at the last row's -75.
    engine::Time::SetTimeScale(0);  // game time
    world.Step(3);
    EXPECT_FLOAT_EQ(a->GetAnchoredPosition().x, -75);
}

}  // namespace
}  // namespace game
