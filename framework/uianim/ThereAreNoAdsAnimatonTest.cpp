/*
 * Plays the toast in 0.05 s frames and compares alpha and height with hand-worked points on its
 * timeline. The fixture puts the canvas group and the toast on one object and passes the
 * references by local id. The tests also count live sequences, to see that finished ones are gone.
 */
#include "framework/uianim/ThereAreNoAdsAnimaton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

class ThereAreNoAdsAnimatonTest : public ::testing::Test {
protected:
    ThereAreNoAdsAnimatonTest() {
        rect = engine::RectTransform::CreateObject("NoAdsToast");
        group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
        toast = TestComponents::Add<ThereAreNoAdsAnimaton>(
            *rect->GetGameObject(), R"({"_canvasGroup": 1, "_rectTransform": 2})", {{1, group}, {2, rect}});
    }
    void Expect(float alpha, float y) const {
        EXPECT_NEAR(group->GetAlpha(), alpha, 1e-4f);
        EXPECT_NEAR(rect->GetAnchoredPosition().y, y, 1e-3f);
        EXPECT_EQ(rect->GetAnchoredPosition().x, 0.0f);
    }
    int LiveSequences() const { return engine::TweenManager::Get().GetStats().liveSequences; }

    TestWorld world{TestWorld::FrameStep(0.05)};
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    ThereAreNoAdsAnimaton* toast = nullptr;
};

TEST_F(ThereAreNoAdsAnimatonTest, RisesInHoldsAndRisesOutFading) {
    toast->Play();
    Expect(0, -100);
    struct Point {
        int frames;
        float alpha, y;
    };
    // 0.15 s (half the fade: three quarters of the way), 0.3 s, 1.3 s, 1.45 s, 1.6 s.
    const Point points[] = {{3, 0.75f, -25}, {3, 1, 0}, {20, 1, 0}, {3, 0.25f, 75}, {3, 0, 100}};
    // The frame counts add up from point to point: 3, 6, 26, 29 and 32 frames. At half of the fade
    // in, y is -100 + 0.75 * 100 = -25; at half of the fade out, alpha is 1 - 0.75 = 0.25.
    for (const Point& p : points) {
        world.Step(p.frames);
        Expect(p.alpha, p.y);
    }
    world.Step();
    EXPECT_EQ(LiveSequences(), 0);
}

TEST_F(ThereAreNoAdsAnimatonTest, PlayingAgainFinishesTheShowingToastAndStartsOver) {
    toast->Play();
    // Ten frames are 0.5 s, which is inside the hold, so the toast stands in its place at full
    // alpha.
    world.Step(10);
    Expect(1, 0);
    toast->Play();
    Expect(0, -100);
    EXPECT_EQ(LiveSequences(), 1) << "the first toast ended";
    world.Step(3);
    Expect(0.75f, -25);
    // With the 3 frames before, this makes 32 frames or 1.6 s, a whole run counted from the second
    // Play.
    world.Step(29);
    Expect(0, 100);
}

}  // namespace
}  // namespace game
