/*
 * Checks the blend shape tween on a bare renderer in 0.02 s frames. One test chains two tweens in
 * a sequence and reads the weight at their midpoints; the other destroys the renderer under a
 * running tween.
 */
#include "framework/uianim/TwixoExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"

namespace game {
namespace {

using engine::testing::TestWorld;

class TwixoExtensionsTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.02)};
    engine::SkinnedMeshRenderer* trampoline =
        engine::GameObject::Create("Trampoline")->AddComponent<engine::SkinnedMeshRenderer>();
};

TEST_F(TwixoExtensionsTest, BlendShapeTweensChainFromWhereTheLastOneLeftTheWeight) {
    // A start other than 0 shows that the tween reads the current weight: halfway from 20 to 100
    // is 60, where a start from 0 would give 50. The second tween then starts from 100 and is at
    // 50 halfway.
    trampoline->SetBlendShapeWeight(1, 20);
    // The bounce's first beats: down to 100, back to 0.
    engine::DOTween::Sequence()
        .Append(TwixoExtensions::DOMoveBlendShape(trampoline, 1, 100, 0.08f).SetEase(engine::Ease::Linear))
        .Append(TwixoExtensions::DOMoveBlendShape(trampoline, 1, 0, 0.08f).SetEase(engine::Ease::Linear));
    world.Step(2);
    EXPECT_NEAR(trampoline->GetBlendShapeWeight(1), 60, 1e-3f);
    world.Step(2);
    EXPECT_NEAR(trampoline->GetBlendShapeWeight(1), 100, 1e-3f);
    world.Step(2);
    EXPECT_NEAR(trampoline->GetBlendShapeWeight(1), 50, 1e-3f);
    EXPECT_EQ(trampoline->GetBlendShapeWeight(0), 0.0f) << "other shapes untouched";
}

TEST_F(TwixoExtensionsTest, TheTweenTargetsTheRendererAndDiesWithIt) {
    // One second is far longer than the three frames stepped here, so the tween can end only
    // through the renderer's destruction.
    engine::Tween squash = TwixoExtensions::DOMoveBlendShape(trampoline, 0, 80, 1);
    EXPECT_TRUE(engine::DOTween::IsTweening(trampoline));
    world.Step();
    engine::Object::Destroy(trampoline->GetGameObject());
    world.Step(2);
    EXPECT_FALSE(squash.IsActive());
}

}  // namespace
}  // namespace game
