// One tween's timeline: progress, eases, delays, loops, time modes, frame placement, controls, ids and targets.
// Frames are 0.25 s so every point below is exact.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Gives each test its own world, tweened float and callback log. The tweens made by the helpers
// write to `value` and `calls` through a captured `this`, so they must not be stepped after the
// fixture is gone.
class TweenTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.25)};
    float value = 0;
    std::vector<std::string> calls;

    /// A linear tween of `value`.
    Tween Linear(float end, float duration) {
        // Replacing the default ease with a linear one makes the value start + (end - start) *
        // progress, so the expected numbers can be worked out by hand.
        return DOTween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    /// Records each callback of `tween` into `calls`.
    Tween Recorded(Tween tween) {
        // The setters chain and hand back the same tween, so a test can wrap one as it is created
        // and still keep its handle.
        return tween.OnStart([this] { calls.push_back("start"); })
            .OnUpdate([this] { calls.push_back("update"); })
            .OnStepComplete([this] { calls.push_back("step"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
    int Count(const std::string& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
};

// From 0 to 10 in 1 s, each frame adds 2.5. The end is compared exactly because the last frame
// must land on the end value itself, and the extra fifth frame shows that an ended tween writes
// nothing more.
TEST_F(TweenTest, AdvancesEveryFrameAndEndsExactlyOnItsEndValue) {
    Tween t = Linear(10, 1);
    EXPECT_TRUE(t.IsPlaying());
    world.Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
    world.Step();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    world.Step();
    EXPECT_EQ(value, 10.0f);
}

// 0.5 s is two frames, hence two updates. The second frame also finishes the only loop, so step,
// complete and kill follow its update, and the two frames after that add nothing.
TEST_F(TweenTest, CallbacksRunInOrderAndOnCompleteAndOnKillOnce) {
    Recorded(Linear(1, 0.5f));
    world.Step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

// Two frames are progress 0.5, where OutQuad gives 1 - (1 - 0.5)² = 0.75 and so 7.5. A linear
// tween would be at 5.
TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    DOTween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

// The run goes from 2 to 3, so a quarter of it is 2.25. A start value read at creation would be 1
// and give 1.5 instead.
TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    value = 1;
    Recorded(Linear(3, 1).SetDelay(0.5f));
    world.Step();
    EXPECT_EQ(Count("start"), 0);
    value = 2;     // the game moves it during the delay
    world.Step();  // the delay ends exactly here
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(Count("start"), 1);
    world.Step();
    EXPECT_FLOAT_EQ(value, 2.25f);
}

// Five frames are 1.25 s: one whole loop and a quarter of the second. After twelve frames the
// third loop ends, and the value stays at the end instead of jumping back to the start as it does
// between loops.
TEST_F(TweenTest, RestartLoopsReplayFromTheStartValue) {
    Tween t = Recorded(Linear(1, 1).SetLoops(3, LoopType::Restart));
    world.Step(5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_EQ(Count("step"), 1);
    world.Step(7);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Count("step"), 3);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
    Tween t = Linear(1, 1).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
    world.Step(5);
    // At 1.25 s the second loop is a quarter done, so it reads the ease at 0.75. Easing the
    // backward loop afresh would give 1 - 0.25² = 0.9375 instead.
    EXPECT_FLOAT_EQ(value, 0.5625f);  // the ease runs backwards too: (1 − 0.25)²
    world.Step(3);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

// 41 frames are 10.25 s, so ten loops are done and the eleventh is at a quarter. The full duration
// counts the loops and is infinite, while Duration(false) is that of one loop. With no end to jump
// to, Complete leaves the tween playing.
TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCannotBeCompleted) {
    Tween t = Recorded(Linear(1, 1).SetLoops(-1));
    world.Step(41);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(Count("complete"), 0);
}

TEST_F(TweenTest, ACallbackNeverChangesWhereATweenIs) {
    // Tweens with callbacks take the full path each frame, the others a short one: both must agree.
    struct Case {
        Ease ease;
        int loops;
        LoopType loopType;
        float delay, duration;
    };
    // The cases mix odd, endless and even loop counts with and without a delay. The first takes
    // 0.25 + 3 * 0.75 = 2.5 s and the last 0.5 + 2 * 1.25 = 3 s, so the 16 frames (4 s) also cover
    // the time after both have ended.
    const Case cases[] = {
        {Ease::InOutSine, 3, LoopType::Yoyo, 0.25f, 0.75f},
        {Ease::OutBack, -1, LoopType::Restart, 0, 0.5f},
        {Ease::Unset, 2, LoopType::Restart, 0.5f, 1.25f},
    };
    for (const Case& c : cases) {
        float plain = 0, watched = 0;
        int updates = 0;
        DOTween::To([&] { return plain; }, [&](float v) { plain = v; }, 4.0f, c.duration)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.loopType)
            .SetDelay(c.delay);
        DOTween::To([&] { return watched; }, [&](float v) { watched = v; }, 4.0f, c.duration)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.loopType)
            .SetDelay(c.delay)
            .OnUpdate([&] { ++updates; });
        for (int frame = 0; frame < 16; ++frame) {
            world.Step();
            // Compared for exact equality, not nearly: both paths must give the same float in
            // every frame.
            ASSERT_EQ(plain, watched) << "ease " << int(c.ease) << ", frame " << frame;
        }
        EXPECT_GT(updates, 0);
        // The endless case is still running here, and its lambdas hold references to this
        // iteration's locals, so it must be gone before they are.
        DOTween::KillAll();
    }
}

// Three unscaled frames pay for the 0.25 s delay and then half of the run, so the delay runs on
// unscaled time too. The scaled tween does not move until the time scale is 1 again, and its first
// moving frame then takes it to 0.25.
TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    float scaled = 0;
    DOTween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween unscaled = Linear(1, 1).SetUpdate(true).SetDelay(0.25f);
    Time::SetTimeScale(0);
    world.Step(3);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(unscaled.IsPlaying());
    Time::SetTimeScale(1);
    world.Step();
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

// Reads the tween's value at its own points of the frame.
struct FramePoints : Component {
    // Must be set before the first step, since all three methods read through it.
    float* value = nullptr;
    std::vector<float> update, late, fixed;
    void Update() override { update.push_back(*value); }
    void LateUpdate() override { late.push_back(*value); }
    void FixedUpdate() override { fixed.push_back(*value); }
};

// A Normal tween moves between the components' Update and LateUpdate, so only the latter sees
// 0.25. A Late one moves after both. Physics steps come before Update, so a Fixed tween has made
// its 12 * 0.02 = 0.24 by then, and the remaining 0.01 s of the frame is not yet played.
TEST_F(TweenTest, EachUpdateTypeAdvancesInItsOwnPartOfTheFrame) {
    struct Case {
        UpdateType type;
        float inUpdate, inLateUpdate;  // seen by components in the first frame
        float afterFrame;
    };
    // A physics step is 0.02 s, so a 0.25 s frame takes 12 of them.
    const Case cases[] = {
        {UpdateType::Normal, 0.0f, 0.25f, 0.25f},
        {UpdateType::Late, 0.0f, 0.0f, 0.25f},
        {UpdateType::Fixed, 0.24f, 0.24f, 0.24f},
    };
    for (const Case& c : cases) {
        // Each tween reads its start from `value`, which still holds the previous case's result.
        value = 0;
        auto* probe = GameObject::Create("Probe")->AddComponent<FramePoints>();
        probe->value = &value;
        Linear(1, 1).SetUpdate(c.type);
        world.Step();
        // Stops the test if the probe did not run exactly once, so that index 0 below is valid.
        ASSERT_EQ(probe->update.size(), 1u);
        EXPECT_FLOAT_EQ(probe->update[0], c.inUpdate) << int(c.type);
        EXPECT_FLOAT_EQ(probe->late[0], c.inLateUpdate) << int(c.type);
        EXPECT_NEAR(value, c.afterFrame, 1e-5f) << int(c.type);
        // In each physics step the components' FixedUpdate comes before the tween's advance, so
        // the first entry still sees the start value.
        if (c.type == UpdateType::Fixed) {
            EXPECT_NEAR(probe->fixed[1], 0.02f, 1e-6f);  // the second step sees the first one's advance
        }
        Object::DestroyImmediate(probe->GetGameObject());
        DOTween::KillAll();
    }
}

// With SetSpeedBased the 5 is a speed in units per second, not a duration: 10 units at 5 per
// second take 2 s, and x is 5 after 1 s.
TEST_F(TweenTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
    auto* t = GameObject::Create("Mover")->GetTransform();
    Tween tween = DOMove(t, Vector3(10, 0, 0), 5.0f).SetSpeedBased().SetEase(Ease::Linear);
    world.Step(4);
    EXPECT_FLOAT_EQ(t->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
}

// The end is 2 + 1 = 3; taken as an absolute position it would be 1.
TEST_F(TweenTest, ARelativeEndIsAnOffsetFromTheStartValue) {
    auto* t = GameObject::Create("Mover")->GetTransform();
    t->SetLocalPosition({2, 0, 0});
    DOLocalMove(t, Vector3(1, 0, 0), 0.5f).SetRelative();
    world.Step(2);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(3, 0, 0));
}

// Paused frames do not count towards the elapsed time: two of them leave the value at 2.5, and the
// next played frame goes on to 5. A paused tween is still active.
TEST_F(TweenTest, PausePlayAndRestart) {
    Tween t = Linear(10, 1);
    world.Step();
    t.Pause();
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    t.Play();
    world.Step();
    EXPECT_FLOAT_EQ(value, 5.0f);
    t.Restart();
    EXPECT_EQ(value, 0.0f);  // back to the start value at once
    world.Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
}

// Three frames are the 0.5 s delay and a quarter of the run. After the plain Restart, two frames
// only use up the delay again; after Restart(false), a single frame already reaches 2.5.
TEST_F(TweenTest, RestartWaitsTheDelayAgainUnlessTold) {
    Tween t = Linear(10, 1).SetDelay(0.5f);
    world.Step(3);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Restart();
    world.Step(2);
    EXPECT_EQ(value, 0.0f);
    t.Restart(false);
    world.Step();
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillsUnlessTheTweenIsKept) {
    Tween t = Recorded(Linear(10, 1));
    world.Step();
    // No frame is stepped before the checks: the jump, both callbacks and the kill all happen
    // inside the call.
    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(Count("kill"), 1);
    EXPECT_FALSE(t.IsActive());

    // The next tween starts from `value`; left at 10, it would run from 10 to 4 and the last check
    // would fail.
    value = 0;
    // Without auto-kill the tween outlives its completion, so IsComplete can still answer and
    // Restart can replay it. One frame of 0 to 4 is then 1.
    Tween kept = Linear(4, 1).SetAutoKill(false);
    world.Step();
    kept.Complete();
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(kept.IsPlaying());
    kept.Restart();
    world.Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereTheTweenIsOrAtItsEnd) {
    Tween t = Recorded(Linear(10, 1));
    world.Step();
    t.Kill();
    world.Step(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(Count("kill"), 1);
    EXPECT_EQ(Count("complete"), 0);

    calls.clear();
    // Starts from the 2.5 the killed tween left behind, which has no effect on the end value
    // checked below.
    Tween u = Recorded(Linear(10, 1));
    world.Step();
    u.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(Count("kill"), 1);
}

// Both tweens used the same slot, so the slot alone cannot tell them apart. Calls through the old
// handle must do nothing to the new tween, and its queries answer false or 0, as those of an empty
// handle do.
TEST_F(TweenTest, AHandleIsSafeAfterItsTweenEnded) {
    Tween old = Linear(10, 1);
    old.Kill();
    float other = 0;
    Tween fresh = DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    EXPECT_EQ(fresh.GetHandle().slot, old.GetHandle().slot);  // the pool reuses the record
    old.Kill();
    old.SetEase(Ease::InBack).SetLoops(3).Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_FALSE(Tween{}.IsActive());
    EXPECT_FALSE(bool(Tween{}));
}

// Two tweens share the id "lamps" but only the first is recorded, so killing both logs one kill.
// The object serves as an id, while DOScale registers the transform as its target, so the two are
// found separately.
TEST_F(TweenTest, IdsAndTargetsKillWithoutCompleting) {
    auto* go = GameObject::Create("Lamps");
    float a = 0, b = 0, c = 0;
    Recorded(DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("lamps"));
    DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId("lamps");
    DOTween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetId(go);
    Tween scale = DOScale(go->GetTransform(), 2.0f, 1.0f);
    Tween byNumber = Linear(1, 1).SetId(7);
    world.Step();
    EXPECT_EQ(DOTween::Kill("lamps"), 2);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Count("kill"), 1);
    world.Step();
    // Still where the kill left it, 1 - 0.75² = 0.4375 after one OutQuad frame, because killing by
    // id does not jump to the end.
    EXPECT_LT(a, 1.0f);
    EXPECT_FALSE(DOTween::IsTweening("lamps"));
    EXPECT_TRUE(DOTween::IsTweening(go->GetTransform()));
    EXPECT_EQ(DOTween::Kill(go->GetTransform()), 1);  // by target: the scale, not the tween with the object as id
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(DOTween::Kill(go), 1);  // by id
    EXPECT_EQ(DOTween::Complete(7), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(byNumber.IsActive());
}

// The transform is the tween's target without being set by hand, and it is found before any frame
// has run. Pausing hides the tween only from the query that asks for playing ones.
TEST_F(TweenTest, IsTweeningCanAskForPlayingOnly) {
    auto* t = GameObject::Create("Flip")->GetTransform();
    Tween flip = DOLocalRotate(t, Vector3(-360, 0, 0), 1, RotateMode::LocalAxisAdd);
    EXPECT_TRUE(DOTween::IsTweening(t, true));
    flip.Pause();
    EXPECT_TRUE(DOTween::IsTweening(t));
    EXPECT_FALSE(DOTween::IsTweening(t, true));
}

TEST_F(TweenTest, IntsColoursAndVectorsTweenThroughGetterAndSetter) {
    int coins = 0;
    Color color{0, 0, 0, 0};
    Vector2 anchor{0, 0};
    Color faded{0.2f, 0.4f, 0.6f, 1.0f};
    DOTween::To([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f).SetEase(Ease::Linear);
    DOTween::To([&] { return color; }, [&](Color v) { color = v; }, Color(1, 0.5f, 0, 1), 1.0f).SetEase(Ease::Linear);
    DOTween::To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2(4, -8), 1.0f).SetEase(Ease::Linear);
    DOTween::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    world.Step();
    // Rounding halves up would give 3 here, and truncating would give 7 for the later 7.5, so the
    // two checks together pin down the rounding.
    EXPECT_EQ(coins, 2);  // 2.5 rounds to even
    world.Step();
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(anchor, Vector2(2, -4));
    // ToAlpha moves the fourth channel only, from 1 to 0.5 at half time.
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0.5f));
    world.Step();
    EXPECT_EQ(coins, 8);  // 7.5 rounds to even
}

TEST_F(TweenTest, ACurveCanBeTheEase) {
    // Over its own time range [0, 2]: progress 0.5 reads the curve at 1.
    Linear(10, 1).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
    float there = 0;
    // Out and back: a curve that ends at 0 leaves the value at its start.
    AnimationCurve outAndBack({Keyframe(0, 0, 2, 2), Keyframe(0.5f, 1, 2, -2), Keyframe(1, 0, -2, -2)});
    DOTween::To([&] { return there; }, [&](float v) { there = v; }, 4.0f, 1.0f).SetEase(outAndBack);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The curve's peak of 1 at time 0.5 puts the value at the full 4. At the end the curve reads
    // 0, so the tween finishes on its start value and not on its end value.
    EXPECT_FLOAT_EQ(there, 4.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(there, 0.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrReplaceTweensWhileTheyRun) {
    // Declared before the tween is made so that the callback can capture the handle by reference;
    // it is assigned by the time the first frame runs.
    Tween self;
    self = Linear(1, 1).OnUpdate([&] { self.Kill(); });
    float b = 0;
    Tween replacing;
    int replaced = 0;
    replacing = DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).OnUpdate([&] {
        // Replaces the callback that is running at that moment. The new one could first run in the
        // second frame, but the tween is killed before that, so its counter stays 0.
        replacing.OnUpdate([&] { ++replaced; });
    });
    float c = 0;
    // Lasts a single frame, so KillAll runs in the middle of the tween update, while the other
    // tweens are still being handled.
    DOTween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.25f).OnComplete([] { DOTween::KillAll(); });
    world.Step(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(replacing.IsActive());  // killed by the other's OnComplete in the first frame
    EXPECT_EQ(replaced, 0);
}

// The callback throws on both frames, yet the value still reaches its end on the second and the
// tween ends as usual.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    Tween t = Linear(1, 0.5f).OnUpdate([] { throw std::runtime_error("update failed"); });
    world.Step();
    EXPECT_TRUE(world.LogContains("update failed"));
    world.Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
