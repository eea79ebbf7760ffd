/*
 * Checks the spin by stepping a simulated world in quarter-second frames and reading the object's
 * local angles after each step. The fixture builds the spinning object once per test, and the
 * tests then drive it through full turns, a pause and its destruction.
 */
#include "framework/uianim/RotateAroundAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

// The default turn of 359° about up, one turn a second; frames of 0.25 s.
class RotateAroundAnimationTest : public ::testing::Test {
protected:
    RotateAroundAnimationTest() {
        engine::GameObject* go = engine::GameObject::Create("Coin");
        spin = TestComponents::Add<RotateAroundAnimation>(*go, R"({"_fullTurnaroundTime": 1})");
        t = go->GetTransform();
    }

    TestWorld world{TestWorld::FrameStep(0.25)};
    RotateAroundAnimation* spin = nullptr;
    engine::Transform* t = nullptr;
};

TEST_F(RotateAroundAnimationTest, SpinsEvenlyPastHalfATurnAndStartsEachTurnFromZero) {
    // Values are 359 times the elapsed part of the turn: 359 * 0.25 = 89.75 after one frame. Frame
    // 4 ends the first turn, and frame 5 reads 89.75 again because the loop restarts from the
    // first angle.
    const float angles[] = {89.75f, 179.5f, 269.25f, 0, 89.75f, 179.5f};
    for (int frame = 0; frame < 6; ++frame) {
        world.Step();
        const float y = t->GetLocalEulerAngles().y;
        const float angle = angles[frame];
        // 359° and 0° are one degree apart: the turn's end reads as either.
        EXPECT_TRUE(std::fabs(y - angle) < 1e-2f || (angle == 0 && std::fabs(y - 359) < 1e-2f))
            << "frame " << frame + 1 << ": " << y;
        EXPECT_NEAR(t->GetLocalEulerAngles().x, 0, 1e-3f);
    }
}

TEST_F(RotateAroundAnimationTest, PausesWhileDisabledAndDiesWithItsObject) {
    world.Step(1);
    spin->SetEnabled(false);
    // Two disabled frames add nothing, so the angle stays at 89.75 and the next enabled frame
    // brings it to 179.5.
    world.Step(2);
    EXPECT_NEAR(t->GetLocalEulerAngles().y, 89.75f, 1e-2f);
    spin->SetEnabled(true);
    world.Step(1);
    EXPECT_NEAR(t->GetLocalEulerAngles().y, 179.5f, 1e-2f);
    engine::Object::Destroy(t->GetGameObject());
    world.Step(2);
    EXPECT_EQ(engine::TweenManager::Get().GetStats().liveTweens, 0);
}

}  // namespace
}  // namespace game
