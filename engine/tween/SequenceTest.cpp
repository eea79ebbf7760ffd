// Sequence timelines: placement of appended, joined and inserted items, intervals, callbacks, loops, completion and
// the nested tweens' start values. Frames are 0.25 s so every point is exact.
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.25)};
    Transform* t = GameObject::Create("Animated")->GetTransform();
    std::vector<std::string> calls;

    // Linear replaces the OutQuad default, so expected positions are plain proportions of the
    // elapsed time.
    Tween MoveX(float x, float duration) { return DOLocalMoveX(t, x, duration).SetEase(Ease::Linear); }
    Tween MoveY(float y, float duration) { return DOLocalMoveY(t, y, duration).SetEase(Ease::Linear); }
    Tween MoveZ(float z, float duration) { return DOLocalMoveZ(t, z, duration).SetEase(Ease::Linear); }
    std::function<void()> Note(std::string what) {
        // Copies the text into the callback, which runs long after the parameter is gone.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(SequenceTest, ItemsPlayWhereAppendJoinInsertAndIntervalsPutThem) {
    // x: 0→1 over [0, 1]; y joins it over [0, 0.5]; z inserted over [0.25, 0.75]; a pause to 1.5, a callback at
    // 1.5, then x: 1→3 over [1.5, 2.5].
    Sequence seq = DOTween::Sequence()
                       .Append(MoveX(1, 1))
                       .Join(MoveY(1, 0.5f))
                       .Insert(0.25f, MoveZ(1, 0.5f))
                       .AppendInterval(0.5f)
                       .AppendCallback(Note("callback"))
                       .Append(MoveX(3, 1));
    // 1 s of x, 0.5 s of waiting and 1 s of x again. The joined and inserted tweens end at 0.5 and
    // 0.75 s, inside the first move, and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    struct Point {
        // Frames to run since the previous point, not since the start.
        int frames;
        Vector3 position;
        // Total number of callbacks expected by then.
        size_t callbacks;
    };
    // The sixth point is at 1.5 s: the callback runs in the very frame that reaches it, while x
    // still stands at 1. Two frames later, at 2 s, x is halfway from 1 to 3.
    const Point points[] = {
        {1, {0.25f, 0.5f, 0}, 0}, {1, {0.5f, 1, 0.5f}, 0}, {1, {0.75f, 1, 1}, 0}, {1, {1, 1, 1}, 0},
        {1, {1, 1, 1}, 0},        {1, {1, 1, 1}, 1},       {2, {2, 1, 1}, 1},     {2, {3, 1, 1}, 1},
    };
    float time = 0;
    for (const Point& p : points) {
        world.Step(p.frames);
        time += 0.25f * float(p.frames);
        EXPECT_EQ(t->GetLocalPosition(), p.position) << "at " << time << " s: " << t->GetLocalPosition();
        EXPECT_EQ(calls.size(), p.callbacks) << "at " << time << " s";
    }
    // A sequence that has played to its end is released, so its handle goes inactive.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ANestedTweenReadsItsStartValueWhenTheSequenceReachesIt) {
    t->SetLocalScale(Vector3::one());
    DOTween::Sequence()
        .Append(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.0f, 1.0f).SetEase(Ease::Linear));
    // 1 s in all: 0.5 s to grow to 2, then half of the 1 s shrink. Had the second tween read its
    // start when built, it would run from 1 to 1 and show no change.
    world.Step(4);
    EXPECT_EQ(t->GetLocalScale(), Vector3(1.5f, 1.5f, 1.5f));  // halfway from 2 back to 1
}

TEST_F(SequenceTest, RestartLoopsPutEveryStepBackToItsFirstStartValue) {
    int steps = 0;
    Sequence seq = DOTween::Sequence()
                       .Append(MoveX(1, 0.5f))
                       .Append(MoveX(3, 0.5f))
                       .AppendCallback(Note("end of loop"))
                       .SetLoops(3)
                       .OnStepComplete([&] { ++steps; });
    // A loop lasts four frames, so x is halfway from 0 to 1 again. If the first move read its
    // start afresh it would begin at 3 and stand at 2 here.
    world.Step(5);  // 0.25 s into the second loop
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls.size(), 1u);
    // Twelve frames in all finish the third loop. The last loop counts as a step like the others,
    // so both counters reach 3.
    world.Step(7);
    EXPECT_EQ(t->GetLocalPosition().x, 3.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    DOTween::Sequence().Append(MoveX(1, 0.5f)).Append(MoveY(1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the timeline has turned round and stands at 0.75 s: x is still complete and y is
    // half undone.
    world.Step(5);  // 0.25 s back into the second step
    EXPECT_EQ(t->GetLocalPosition(), Vector3(1, 0.5f, 0));
    // Now at 0.25 s on the way back: y is fully undone and x is halfway home.
    world.Step(2);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(0.5f, 0, 0));
    world.Step();
    EXPECT_EQ(t->GetLocalPosition(), Vector3(0, 0, 0));
}

TEST_F(SequenceTest, TheStartDelayIsWaitedOnceNotOnEveryLoop) {
    DOTween::Sequence().Append(MoveX(1, 0.5f)).SetDelay(0.5f).SetLoops(-1);
    // 0.5 s of delay, then 0.25 s of a 0.5 s move.
    world.Step(3);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f);
    // At 1.25 s the second loop, begun at 1 s, is 0.25 s in. With a repeated delay it would still
    // be waiting.
    world.Step(2);  // the second loop starts without waiting
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f);
}

TEST_F(SequenceTest, AnInstantStepSnapsBackBeforeTheLoopRestarts) {
    // Move out, wait, jump home at once, repeat.
    DOTween::Sequence().Append(MoveX(2, 1)).AppendInterval(0.5f).Append(MoveX(0, 0)).SetLoops(-1);
    // 1.25 s falls in the waiting time, after the move out has ended.
    world.Step(5);
    EXPECT_EQ(t->GetLocalPosition().x, 2.0f);
    // The zero-length move sits at 1.5 s, exactly where the loop ends, and must still be applied
    // before the next loop begins.
    world.Step();
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f);
    // 0.25 s into the second loop, a quarter of the way from 0 to 2.
    world.Step();
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f);
    world.Step(4);
    EXPECT_EQ(t->GetLocalPosition().x, 2.0f);
    world.Step();
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f);
}

TEST_F(SequenceTest, CompletingJumpsToTheEndStateAndRunsInnerCallbacksOnlyWhenAsked) {
    // A lambda, because the test needs two identical sequences, one for each way of completing.
    auto build = [&] {
        return DOTween::Sequence()
            .Append(MoveY(-100, 0.25f))
            .AppendInterval(1)
            .AppendCallback(Note("inner"))
            .Append(MoveY(100, 0.25f))
            .OnComplete(Note("complete"));
    };
    Sequence first = build();
    world.Step();
    // Jumps from 0.25 s over the wait and the second move. The skipped inner callback stays
    // silent, but the sequence's own OnComplete still runs.
    first.Complete();
    EXPECT_EQ(t->GetLocalPosition().y, 100.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(first.IsActive());

    calls.clear();
    t->SetLocalPosition(Vector3::zero());
    // Completed before its first frame, so this also covers a sequence whose nested tweens have
    // not started.
    build().Complete(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "complete"}));
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Tween inner = MoveX(1, 1);
    Sequence seq = DOTween::Sequence().Append(inner);
    // Kill and Pause on a nested tween have no effect; the checks below show it still active and
    // moving.
    inner.Kill();
    inner.Pause();
    world.Step();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsPlaying());
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.25f);
    EXPECT_FALSE(DOTween::IsTweening(t));  // only top-level tweens count
    // State flows the other way: pausing or killing the sequence shows through the nested tween's
    // handle.
    seq.Pause();
    EXPECT_FALSE(inner.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceOrTweenCannotBeBuiltInto) {
    Sequence seq = DOTween::Sequence().Append(MoveX(1, 1));
    // One frame is enough to start the sequence, which closes it to further building.
    world.Step();
    seq.Append(MoveY(1, 1));
    EXPECT_TRUE(world.LogContains("A sequence can only be built before it starts playing"));
    // Still 1 s: the refused tween did not lengthen the timeline.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Tween running = MoveZ(1, 1);
    world.Step();
    // A tween that has already started is not taken in, so the sequence stays empty and `running`
    // carries on by itself.
    Sequence late = DOTween::Sequence().Append(running);
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    world.Step();
    EXPECT_TRUE(running.IsPlaying());
}

TEST_F(SequenceTest, NestedTweensStartOnceAndCompleteOnEveryLoop) {
    DOTween::Sequence()
        .Append(MoveX(1, 0.5f).OnStart(Note("x start")).OnComplete(Note("x done")))
        .Append(MoveY(1, 0.5f).OnStart(Note("y start")).OnComplete(Note("y done")))
        .SetLoops(2);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"x start"}));
    // At 0.5 s the end of x and the start of y fall in the same frame, and the finishing tween
    // reports first.
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"x start", "x done", "y start"}));
    // Eight frames play both loops. The second adds the two completion notes but no start notes.
    world.Step(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"x start", "x done", "y start", "y done", "x done", "y done"}));
}

TEST_F(SequenceTest, NestedSequencesPlayAsOneItem) {
    Sequence inner = DOTween::Sequence().Append(MoveX(1, 0.5f)).Append(MoveY(1, 0.5f));
    // Join lines z up with the start of the whole inner sequence at 0.5 s, not with the inner y
    // move.
    DOTween::Sequence().AppendInterval(0.5f).Append(inner).Join(MoveZ(2, 1));
    // At 1.25 s the inner sequence is 0.75 s in: x is done, y is halfway, and z has covered three
    // quarters of 2.
    world.Step(5);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(1, 0.5f, 1.5f));
}

}  // namespace
