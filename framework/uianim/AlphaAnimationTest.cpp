/*
 * Steps a blinking image through one and a half cycles, comparing its alpha frame by frame, then
 * destroys the animation's object and checks that the loop has stopped.
 */
#include "framework/uianim/AlphaAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

TEST(AlphaAnimationTest, BlinksTheImageOutAndInForAsLongAsItsObjectLives) {
    TestWorld world(TestWorld::FrameStep(0.25));
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Hint");
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor({1, 0.5f, 0, 1});
    // The animation sits on another object than the image, so the image outlives it and can still
    // be read at the end.
    engine::GameObject* holder = engine::GameObject::Create("Blinker");
    TestComponents::Add<AlphaAnimation>(*holder, R"({"_image": 1, "_duration": 0.5})", {{1, image}});
    // Half a second each way with the default ease (half the time, three quarters of the way).
    const float alphas[] = {0.25f, 0, 0.75f, 1, 0.25f, 0};
    for (int frame = 0; frame < 6; ++frame) {
        world.Step();
        EXPECT_NEAR(image->GetColor().a, alphas[frame], 1e-4f) << "frame " << frame + 1;
        EXPECT_EQ(image->GetColor().g, 0.5f) << "only the alpha changes";
    }
    engine::Object::Destroy(holder);  // at the end of this frame
    // The holder goes at the end of this frame, so the alpha may still move during it. It is read
    // afterwards and must then stay put.
    world.Step();
    const float last = image->GetColor().a;
    world.Step(2);
    EXPECT_EQ(engine::TweenManager::Get().GetStats().liveSequences, 0);
    EXPECT_EQ(image->GetColor().a, last);
}

}  // namespace
}  // namespace game
