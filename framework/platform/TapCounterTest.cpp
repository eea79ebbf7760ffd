// Taps are counted while points are left, one point each.
#include "framework/platform/TapCounter.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"

using namespace game;

TEST(TapCounterTest, CountsTapsOnlyWhilePointsAreLeft) {
    engine::testing::TestWorld world;
    auto* points = engine::GameObject::Create("Points")->AddComponent<PostLevelPoints>();
    EXPECT_EQ(points->Points, 10);
    // The 1 in the JSON is a local id, which the last argument maps to `points`.
    auto* counter = game::testing::AddWithFields<TapCounter>("Tap", R"({"_postLevelPoints": 1})", {{1, points}});
    // One tap more than the 10 points: the eleventh finds 0 left and must change neither number.
    for (int i = 0; i < 11; ++i)
        counter->Tap();
    EXPECT_EQ(points->Points, 0);
    EXPECT_EQ(counter->GetTapCount(), 10);
    // A negative balance counts as empty too, so the tap must not push it to -4.
    points->Points = -3;
    counter->Tap();
    EXPECT_EQ(points->Points, -3);
    EXPECT_EQ(counter->GetTapCount(), 10);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
