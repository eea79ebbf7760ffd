/*
 * Follows one whole punch and the start of the next by reading the spring's height scale and the
 * glove's local height at chosen moments. Times accumulate from the first frame, which already
 * plays one 0.02 s step, so inserting or changing a step moves the later checks to another phase
 * of the cycle.
 */
#include "modes/levelobjects/BoxingGlove.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

TEST(BoxingGloveTest, PunchesOutAndBackThenPausesEvery2Point4Seconds) {
    engine::testing::TestWorld world(engine::testing::OneStepPerFrame());
    engine::GameObject* root = engine::GameObject::Create("Glove Post");
    engine::GameObject* spring = engine::GameObject::Create("Spring");
    spring->GetTransform()->SetParent(root->GetTransform(), false);
    spring->GetTransform()->SetLocalScale(Vector3(0.5f, 0.2f, 0.5f));
    engine::GameObject* glove = engine::GameObject::Create("Glove");
    glove->GetTransform()->SetParent(root->GetTransform(), false);
    glove->GetTransform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    TestComponents::Add<BoxingGlove>(*root, R"({"_spring": 1, "_springScaleY": 1.2, "_glove": 2, "_gloveEndPosY": 3})",
                                     {{1, spring->GetTransform()}, {2, glove->GetTransform()}});
    world.Step();  // the first frame starts the punch and plays its first step
    // With the first step this makes 0.1 s, half of the spring's 0.2 s.
    world.StepSeconds(0.08);
    auto springY = [&] { return spring->GetTransform()->GetLocalScale().y; };
    auto gloveY = [&] { return glove->GetTransform()->GetLocalPosition().y; };

    // Cubic out gives 1 - 0.5^3 = 0.875 here, so the scale is about 0.2 + 0.875 = 1.075, above the
    // limit of 0.7.
    EXPECT_GT(springY(), 0.2f + 0.5f * 1.0f) << "cubic out: more than half way at half time";
    world.StepSeconds(0.1);
    EXPECT_NEAR(springY(), 1.2f, 1e-3f) << "spring stretched at 0.2 s";
    // At 0.2 s the glove is half way in time, at about 0.5 + 2.5 * 0.875 = 2.69.
    EXPECT_LT(gloveY(), 3);
    world.StepSeconds(0.2);
    EXPECT_NEAR(gloveY(), 3, 1e-3f) << "glove out at 0.4 s";
    // The spring has held its stretch from 0.2 s, waiting for the glove.
    EXPECT_NEAR(springY(), 1.2f, 1e-3f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(springY(), 0.2f, 1e-3f) << "both back at 0.9 s";
    EXPECT_NEAR(gloveY(), 0.5f, 1e-3f);
    // Now at 2.3 s, 0.1 s before the pause ends.
    world.StepSeconds(1.4);
    EXPECT_NEAR(gloveY(), 0.5f, 1e-3f) << "the pause";
    // At 2.5 s the new punch is 0.1 s old and the glove is at about 1.95.
    world.StepSeconds(0.2);
    EXPECT_GT(gloveY(), 1) << "a new punch from 2.4 s";
    EXPECT_GT(springY(), 0.5f);
    world.StepSeconds(0.1);
    EXPECT_NEAR(springY(), 1.2f, 1e-3f) << "the next cycle is the same";
}

}  // namespace
}  // namespace game
