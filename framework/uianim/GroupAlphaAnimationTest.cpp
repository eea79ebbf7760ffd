/*
 * Checks a fade's target and its lifetime, with the fading component and the canvas group on
 * separate objects so that one can be destroyed without the other.
 */
#include "framework/uianim/GroupAlphaAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

class GroupAlphaAnimationTest : public ::testing::Test {
protected:
    GroupAlphaAnimationTest() {
        panel = engine::GameObject::Create("Panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.5f);
        engine::GameObject* controls = engine::GameObject::Create("Controls");
        fader = TestComponents::Add<GroupAlphaAnimation>(*controls, R"({"_group": 1, "_duration": 0.5})", {{1, group}});
    }

    TestWorld world{TestWorld::FrameStep(0.25)};
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    GroupAlphaAnimation* fader = nullptr;
};

TEST_F(GroupAlphaAnimationTest, FadesToTheAmountKeptWithinZeroAndOne) {
    struct Case {
        float amount, halfway, end;
    };
    // From 0.5, three quarters of the way at half time.
    const Case cases[] = {{1.5f, 0.875f, 1}, {-1, 0.125f, 0}, {0.9f, 0.8f, 0.9f}};
    // With 1.5 the target is clamped to 1, and three quarters of the way from 0.5 is 0.875. With
    // -1 it is 0, giving 0.125, and 0.9 is kept, giving 0.8.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Fade(" << c.amount << ")");
        // Each case starts afresh: the two steps below cover the whole 0.5 s fade, so none is left
        // running from the case before.
        group->SetAlpha(0.5f);
        fader->Fade(c.amount);
        world.Step();
        EXPECT_NEAR(group->GetAlpha(), c.halfway, 1e-4f);
        world.Step();
        EXPECT_FLOAT_EQ(group->GetAlpha(), c.end);
    }
}

TEST_F(GroupAlphaAnimationTest, TheFadeDiesWithTheGroupsObject) {
    fader->Fade(1);
    world.Step();
    // Only 0.25 s of the 0.5 s fade has run, so the panel goes in the middle of it.
    engine::Object::Destroy(panel);
    world.Step(2);
    EXPECT_EQ(engine::TweenManager::Get().GetStats().liveTweens, 0);
}

}  // namespace
}  // namespace game
