/*
 * Steps a world in frames of fixed length and compares the shine location with the values the
 * eased sweep should have at those moments. The fixture covers the sprite renderer, read through
 * its property block, while the image case builds its own world and reads the material. Together
 * they cover looping, switching, and disabling the component.
 */
#include "framework/effects/SpriteShineAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

// The default sweep of 1.5 s with a 2 s rest, in frames of 0.25 s. The sweep keeps the library's default ease:
// 0.75 at half time, 1 - (5/6)² a sixth of the way in.
class SpriteShineAnimationTest : public ::testing::Test {
protected:
    SpriteShineAnimationTest() {
        engine::GameObject* go = engine::GameObject::Create("Card");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        shine = TestComponents::Add<SpriteShineAnimation>(*go, "{}");
    }
    float Location() const {
        const engine::MaterialPropertyBlock* block = renderer->GetPropertyBlockOrNull();
        // No block reads as 0, the same as a shine at rest.
        return block ? block->GetFloat(SpriteShineAnimation::ShineLocationID) : 0.0f;
    }

    TestWorld world{TestWorld::FrameStep(0.25)};
    engine::SpriteRenderer* renderer = nullptr;
    SpriteShineAnimation* shine = nullptr;
};

TEST_F(SpriteShineAnimationTest, SweepsRestsAndSweepsAgainOnceSwitchedOn) {
    world.Step(4);
    EXPECT_EQ(Location(), 0.0f) << "off until asked";
    shine->SetShineEnabled(true);
    struct Point {
        int frames;
        float location;
    };
    // Frames add up: 3 make 0.75 s, half the sweep; 6 make 1.5 s, its end; 13 make 3.25 s, still
    // in the rest that lasts until 3.5 s; 15 make 3.75 s, which is 0.25 s into the second sweep.
    const Point points[] = {{3, 0.75f}, {3, 1}, {7, 1}, {2, 1 - 25.0f / 36}};
    for (const Point& p : points) {
        world.Step(p.frames);
        EXPECT_NEAR(Location(), p.location, 1e-4f);
    }
}

TEST_F(SpriteShineAnimationTest, SwitchingOffRestsAtZeroAndOnStartsFromTheBeginning) {
    shine->SetShineEnabled(true);
    // Stops at 1.25 s, in the middle of the sweep, so the 0 below comes from the reset.
    world.Step(5);
    shine->SetShineEnabled(false);
    EXPECT_EQ(Location(), 0.0f);
    world.Step(4);
    EXPECT_EQ(Location(), 0.0f);
    shine->SetShineEnabled(true);
    world.Step(3);
    // 0.75 proves a fresh start: resuming from 1.25 s would have reached the rest by now, with the
    // location at 1.
    EXPECT_NEAR(Location(), 0.75f, 1e-4f);
}

TEST_F(SpriteShineAnimationTest, DisablingTheComponentRestsItAndEnablingSweepsAfresh) {
    shine->SetShineEnabled(true);
    world.Step(5);
    shine->SetEnabled(false);
    EXPECT_EQ(Location(), 0.0f);
    world.Step(2);
    EXPECT_EQ(Location(), 0.0f);
    // The component was never switched off, only disabled, so enabling is enough to restart the
    // sweep.
    shine->SetEnabled(true);
    world.Step(3);
    EXPECT_NEAR(Location(), 0.75f, 1e-4f);
}

TEST(SpriteShineAnimationImageTest, OnAnImageTheSweepGoesIntoItsEffectsMaterial) {
    TestWorld world(TestWorld::FrameStep(0.25));
    engine::testing::TestAssets assets;
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Card");
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    engine::Material* effects = assets.Keep(engine::Material::Create(engine::Shader::Find("Sprites/Default")));
    image->SetMaterial(effects);
    auto* shine = TestComponents::Add<SpriteShineAnimation>(*rect->GetGameObject(), R"({"_duration": 1})");
    shine->SetShineEnabled(true);
    // Two frames are 0.5 s, half of the 1 s sweep set above.
    world.Step(2);
    EXPECT_NEAR(effects->GetFloat(SpriteShineAnimation::ShineLocationID), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace game
