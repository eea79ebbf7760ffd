#include "framework/uianim/PulseAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::DOTween;
using engine::Vector3;
using engine::testing::TestWorld;

// Frames of 0.05 s; a pulse of 0.5 s up, 0.5 s down, 0.2 s rest, to 1.2. The tweens keep the library's default
// ease (OutQuad: half the time gives three quarters of the way).
class PulseAnimationTest : public ::testing::Test {
protected:
    engine::Transform* Make(float endValue, bool ignoreTimeScale = false) {
        engine::GameObject* go = engine::GameObject::Create("Badge");
        pulse = TestComponents::Add<PulseAnimation>(*go, R"({"_duration": 0.5, "_interval": 0.2, "_endValue": )" +
                                                             std::to_string(endValue) + R"(, "_ignoreTimeScale": )" +
                                                             (ignoreTimeScale ? "true" : "false") + "}");
        return go->GetTransform();
    }
    float ScaleX(engine::Transform* t) const { return t->GetLocalScale().x; }

    TestWorld world{TestWorld::FrameStep(0.05)};
    PulseAnimation* pulse = nullptr;
};

TEST_F(PulseAnimationTest, PulsesUpAndBackRestsAndLoops) {
    engine::Transform* t = Make(1.2f);
    struct Point {
        int frames;
        float scale;
    };
    // 0.25 s, 0.5 s (top), 0.75 s, 1.0 s (rest), 1.15 s (still resting), 1.45 s (a quarter into the second pulse).
    const Point points[] = {{5, 1.15f}, {5, 1.2f}, {5, 1.05f}, {5, 1.0f}, {3, 1.0f}, {6, 1.15f}};
    int frames = 0;
    for (const Point& p : points) {
        world.Step(p.frames);
        frames += p.frames;
        EXPECT_NEAR(ScaleX(t), p.scale, 1e-3f) << "after " << frames << " frames";
        EXPECT_EQ(t->GetLocalScale(), Vector3::one() * ScaleX(t)) << "uniform";
    }
}

TEST_F(PulseAnimationTest, DisablingRunsTheScaleBackToOneAtThePulsesSpeed) {
    struct Case {
        float endValue;
        float scaleWhenDisabled;
        float returnTime;  // 0: set at once
    };
    // Speed |1.2 - 1| / 0.5 = 0.4 per second: 0.1 above rest takes 0.25 s; 0.0004 takes 0.001 s, not worth a tween;
    // a pulse to 1 has no speed at all.
    const Case cases[] = {{1.2f, 1.1f, 0.25f}, {1.2f, 1.0004f, 0}, {1.0f, 1.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "end " << c.endValue << ", disabled at " << c.scaleWhenDisabled);
        engine::Transform* t = Make(c.endValue);
        world.Step(2);
        t->SetLocalScale(Vector3::one() * c.scaleWhenDisabled);
        pulse->SetEnabled(false);
        if (c.returnTime == 0) {
            EXPECT_EQ(t->GetLocalScale(), Vector3::one());
            EXPECT_FALSE(DOTween::IsTweening(t));
        } else {
            world.Step(4);  // 0.2 s of 0.25
            EXPECT_GT(ScaleX(t), 1.0f);
            EXPECT_TRUE(DOTween::IsTweening(t, true));
            world.Step(1);
            EXPECT_FLOAT_EQ(ScaleX(t), 1.0f);
            EXPECT_FALSE(DOTween::IsTweening(t));
        }
        world.Step(10);  // the paused pulse stays paused
        EXPECT_FLOAT_EQ(ScaleX(t), 1.0f);
        engine::Object::DestroyImmediate(t->GetGameObject());
    }
}

TEST_F(PulseAnimationTest, ReenablingDuringTheReturnKillsItAndStartsThePulseAfresh) {
    engine::Transform* t = Make(1.2f);
    world.Step(3);
    t->SetLocalScale(Vector3::one() * 1.1f);
    pulse->SetEnabled(false);
    world.Step(2);
    ASSERT_TRUE(DOTween::IsTweening(t, true));
    pulse->SetEnabled(true);
    EXPECT_FALSE(DOTween::IsTweening(t));
    world.Step(5);  // a quarter second into the first pulse again
    EXPECT_NEAR(ScaleX(t), 1.15f, 1e-3f);
}

TEST_F(PulseAnimationTest, TheTimeModeDecidesWhetherItRunsWhileTheGameIsPaused) {
    for (bool ignoreTimeScale : {false, true}) {
        SCOPED_TRACE(ignoreTimeScale ? "unscaled" : "scaled");
        engine::Transform* t = Make(1.2f, ignoreTimeScale);
        engine::Time::SetTimeScale(0);
        world.Step(5);
        EXPECT_NEAR(ScaleX(t), ignoreTimeScale ? 1.15f : 1.0f, 1e-3f);
        // The way back keeps the same time mode.
        t->SetLocalScale(Vector3::one() * 1.1f);
        pulse->SetEnabled(false);
        world.Step(5);
        EXPECT_NEAR(ScaleX(t), ignoreTimeScale ? 1.0f : 1.1f, 1e-4f);
        engine::Time::SetTimeScale(1);
        engine::Object::DestroyImmediate(t->GetGameObject());
    }
}

TEST_F(PulseAnimationTest, DestroyingItKillsItsTweensAndEveryTweenOnItsTransform) {
    engine::Transform* t = Make(1.2f);
    engine::Tween other = engine::DOLocalMoveX(t, 5, 10);
    world.Step(2);
    t->SetLocalScale(Vector3::one() * 1.1f);
    pulse->SetEnabled(false);  // a return tween running too
    engine::Object::Destroy(pulse);
    world.Step();
    EXPECT_FALSE(other.IsActive());
    auto stats = engine::TweenManager::Get().GetStats();
    EXPECT_EQ(stats.liveTweens, 0);
    EXPECT_EQ(stats.liveSequences, 0);
    EXPECT_NE(t->GetGameObject(), nullptr);  // the object stays
}

TEST_F(PulseAnimationTest, ShuttingDownWithAPulseRunningStartsNothingAndLogsNothing) {
    Make(1.2f);
    world.Step(3);
    world.Shutdown();
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

}  // namespace
}  // namespace game
