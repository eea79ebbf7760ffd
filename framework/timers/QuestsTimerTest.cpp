// The countdown: its periodic callbacks, its end event, scaled and unscaled time, restart and dispose.
#include "framework/timers/QuestsTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/UpdateContext.h"

using namespace game;

namespace {

// Frames of 0.1 s.
class QuestsTimerTest : public ::testing::Test {
protected:
    // The end test compares this reading directly with 10, so it relies on the world's clock
    // starting near zero.
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.1)};
    UpdateContext* context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
};

}  // namespace

// The marks are 10 - 3 = 7, then 4 and 1. The next would be -2, which the countdown does not reach
// because it stops on its first frame at or below zero.
TEST_F(QuestsTimerTest, TenSecondsWithAThreeSecondCallbackCallBelow7And4And1ThenEndOnce) {
    QuestsTimer timer(*context, 10, false);
    std::vector<double> callbacks, ends;
    timer.RegisterTimeIntervalCallback(3, [&] { callbacks.push_back(timer.secondsUntilQuestsUpdateLeft); });
    timer.onQuestsTimeLeft.Add([&] { ends.push_back(Now()); });

    world.StepSeconds(12);
    ASSERT_EQ(callbacks.size(), 3u);
    const double marks[] = {7, 4, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LT(callbacks[i], marks[i]);
        // A frame can carry the countdown past a mark by at most its own 0.1 s; the 1e-4 absorbs
        // rounding.
        EXPECT_GT(callbacks[i], marks[i] - 0.1 - 1e-4) << "on the first frame below the mark";
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 10, 0.15);
    EXPECT_LE(timer.secondsUntilQuestsUpdateLeft, 0);
    EXPECT_GT(timer.secondsUntilQuestsUpdateLeft, -0.1 - 1e-4) << "it stops at zero";
}

TEST_F(QuestsTimerTest, ScaledTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    struct Case {
        bool unscaled;
        float timeScale;
        double leftAfterOneSecond;
    };
    // Scaled time loses one second times the scale, so scale 2 leaves 10 - 2 = 8 and scale 0
    // leaves all 10. Unscaled time leaves 9 at either scale.
    for (const Case& c :
         {Case{false, 1, 9}, Case{false, 0, 10}, Case{false, 2, 8}, Case{true, 0, 9}, Case{true, 2, 9}}) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << ", time scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        QuestsTimer timer(*context, 10, c.unscaled);
        world.StepSeconds(1);
        EXPECT_NEAR(timer.secondsUntilQuestsUpdateLeft, c.leftAfterOneSecond, 0.01);
    }
    // The last case leaves the scale at 2, and the setter is static, so it is put back to 1 here.
    engine::Time::SetTimeScale(1);
}

TEST_F(QuestsTimerTest, SettingTheSecondsAgainRestartsTheCountdownAndItsEnd) {
    QuestsTimer timer(*context, 1, true);
    int ends = 0;
    timer.onQuestsTimeLeft.Add([&] { ++ends; });
    world.StepSeconds(2);
    EXPECT_EQ(ends, 1);
    timer.secondsUntilQuestsUpdateLeft = 2;
    // 2 - 1.5 leaves about 0.5 s, so the second end is not due until the step of one more second.
    world.StepSeconds(1.5);
    EXPECT_EQ(ends, 1);
    world.StepSeconds(1);
    EXPECT_EQ(ends, 2);
}

TEST_F(QuestsTimerTest, DisposeStopsTheCountdownAndDropsItsListeners) {
    QuestsTimer timer(*context, 5, false);
    int ends = 0, calls = 0;
    timer.onQuestsTimeLeft.Add([&] { ++ends; });
    timer.RegisterTimeIntervalCallback(1, [&] { ++calls; });
    // About 3.4 to 3.5 s are left after this, below the first mark of 4 but above the next at 3,
    // hence exactly one call.
    world.StepSeconds(1.55);
    EXPECT_EQ(calls, 1);
    timer.Dispose();
    const double left = timer.secondsUntilQuestsUpdateLeft;
    // Longer than the whole 5 s countdown, so a timer still ticking would both call back and end
    // in this time.
    world.StepSeconds(6);
    EXPECT_EQ(timer.secondsUntilQuestsUpdateLeft, left);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timer.onQuestsTimeLeft.HasHandlers());
}

TEST_F(QuestsTimerTest, AUserMayReplaceItsTimerFromTheTimersOwnCallbacks) {
    auto timer = std::make_unique<QuestsTimer>(*context, 3, false);
    QuestsTimer* replaced = timer.get();
    // The assignment destroys the timer whose Tick is running this lambda. Tick gets through it
    // because it runs a copy of the callback and checks its copied lifetime before reading a
    // member again.
    timer->RegisterTimeIntervalCallback(1, [&] { timer = std::make_unique<QuestsTimer>(*context, 60, false); });
    world.StepSeconds(1.5);
    EXPECT_NE(timer.get(), replaced);
    // The first mark is 3 - 1 = 2, crossed just after 1 s, so the new timer has had roughly 0.4 to
    // 0.5 s of the 1.5 s to count down from 60.
    EXPECT_NEAR(timer->secondsUntilQuestsUpdateLeft, 59.5, 0.15) << "the new one ticks from the next frame";

    timer->secondsUntilQuestsUpdateLeft = 0.5;
    // This destroys the timer together with the event being raised, so raising it has to stay the
    // last thing Tick does.
    timer->onQuestsTimeLeft.Add([&] { timer.reset(); });
    world.StepSeconds(1);
    EXPECT_EQ(timer, nullptr);
}
