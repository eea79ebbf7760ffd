/*
 * Checks the chain of emissions from outside, by watching the sparkle's position and scale frame
 * by frame. The random seed and frame length are fixed, and the expected ranges follow from the
 * size and duration limits that Make passes in.
 */
#include "framework/effects/SparkleGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector2;
using engine::testing::TestWorld;

// A sparkle over a 400 × 200 card: sizes 0.5 to 1.5, lives of 0.4 to 0.8 s; frames of 0.05 s.
class SparkleGeneratorTest : public ::testing::Test {
protected:
    // Seeding comes before the component is added, because its Awake emits at once and draws
    // random numbers.
    SparkleGenerator* Make(bool unscaledTime = false) {
        engine::Random::InitState(7);
        card = engine::RectTransform::CreateObject("Card");
        card->SetSizeDelta({400, 200});
        sparkle = engine::RectTransform::CreateObject("Sparkle", card);
        return TestComponents::Add<SparkleGenerator>(
            *card->GetGameObject(),
            R"({"_sparkle": 1, "_parent": 2, "_maxScale": 1.5, "_minScale": 0.5, "_maxDuration": 0.8,
                "_minDuration": 0.4, "_unscaledTime": )" +
                std::string(unscaledTime ? "true" : "false") + "}",
            {{1, sparkle}, {2, card}});
    }
    // One axis is enough, since an emission scales all three equally.
    float Scale() const { return sparkle->GetLocalScale().x; }

    TestWorld world{TestWorld::FrameStep(0.05)};
    engine::RectTransform* card = nullptr;
    engine::RectTransform* sparkle = nullptr;
};

TEST_F(SparkleGeneratorTest, PopsUpInsideTheAreaShrinksAwayAndPopsUpElsewhere) {
    Make();
    EXPECT_GE(Scale(), 0.5f) << "it emits when created";
    EXPECT_LE(Scale(), 1.5f);
    EXPECT_TRUE(engine::DOTween::IsTweening(sparkle, true));
    int emissions = 0;
    float last = Scale();
    for (int frame = 0; frame < 200; ++frame) {  // 10 s: a dozen lives or more
        world.Step();
        const Vector2 p = sparkle->GetAnchoredPosition();
        ASSERT_LE(std::abs(p.x), 200.0f);
        ASSERT_LE(std::abs(p.y), 100.0f);
        ASSERT_LE(Scale(), 1.5f);
        ASSERT_GE(Scale(), 0.0f);
        if (Scale() > last) ++emissions;  // it only grows by popping up anew
        last = Scale();
    }
    // Ten seconds hold at least 12 whole lives of 0.8 s and at most 25 of 0.4 s.
    EXPECT_GE(emissions, 12);
    EXPECT_LE(emissions, 25);
}

TEST_F(SparkleGeneratorTest, DisablingPausesItWhereItIs) {
    SparkleGenerator* generator = Make();
    world.Step(2);
    generator->SetEnabled(false);
    const float paused = Scale();
    // Forty frames are 2 s, more than twice the longest life, so a tween left running would have
    // finished.
    world.Step(40);
    EXPECT_EQ(Scale(), paused);
    generator->SetEnabled(true);
    // Only three running frames have passed in total, 0.15 s against a shortest life of 0.4 s, so
    // the same shrink continues and the scale must drop.
    world.Step();
    EXPECT_LT(Scale(), paused);
}

TEST_F(SparkleGeneratorTest, TheTimeModeDecidesWhetherItShrinksWhileTheGameIsPaused) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        Make(unscaled);
        const float start = Scale();
        engine::Time::SetTimeScale(0);
        // Again 0.15 s, too short for a new emission to raise the scale above its start.
        world.Step(3);
        if (unscaled)
            EXPECT_LT(Scale(), start);
        else
            EXPECT_EQ(Scale(), start);
        // The next pass builds a new card, so the time scale is restored and the old card removed
        // first.
        engine::Time::SetTimeScale(1);
        engine::Object::DestroyImmediate(card->GetGameObject());
    }
}

}  // namespace
}  // namespace game
