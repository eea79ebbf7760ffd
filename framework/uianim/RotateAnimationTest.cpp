#include "framework/uianim/RotateAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

// The local Z angle in (-180, 180].
float SignedZ(const engine::Transform* t) {
    const float z = t->GetLocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// A swing of ±30° about Z, 1 s each way with InOutSine, and a 0.5 s pause; frames of 0.25 s.
class RotateAnimationTest : public ::testing::Test {
protected:
    RotateAnimationTest() {
        engine::GameObject* go = engine::GameObject::Create("Sign");
        swing = TestComponents::Add<RotateAnimation>(
            *go, R"({"_axis": [0, 0, 1], "_duration": 1, "_endAngle": 30, "_interval": 0.5})");
        t = go->GetTransform();
    }

    TestWorld world{TestWorld::FrameStep(0.25)};
    RotateAnimation* swing = nullptr;
    engine::Transform* t = nullptr;
};

TEST_F(RotateAnimationTest, SwingsBetweenMinusAndPlusTheEndAngleWithAPause) {
    struct Point {
        int frames;
        float angle;
    };
    // From -30: a quarter of InOutSine is (1 - cos 45°) / 2 of the way, so -30 + 60 × 0.1464 = -21.21.
    const Point points[] = {{1, -21.2132f}, {1, 0}, {2, 30}, {2, 0}, {2, -30}, {2, -30}, {2, 0}};
    int frames = 0;
    for (const Point& p : points) {
        world.Step(p.frames);
        frames += p.frames;
        EXPECT_NEAR(SignedZ(t), p.angle, 1e-2f) << "after " << frames << " frames";
    }
}

TEST_F(RotateAnimationTest, PausesWhileDisabledAndGoesOnFromThere) {
    world.Step(2);
    ASSERT_NEAR(SignedZ(t), 0, 1e-2f);
    swing->SetEnabled(false);
    world.Step(4);
    EXPECT_NEAR(SignedZ(t), 0, 1e-2f);
    swing->SetEnabled(true);
    world.Step(2);
    EXPECT_NEAR(SignedZ(t), 30, 1e-2f);
}

}  // namespace
}  // namespace game
