// Tween lifetimes against engine objects, the capacity and its growth, and the library's life in the app.
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// These tests run tweens in a simulated world of quarter-second frames and judge them by handles,
// counters and the manager's stats. Fixture tests each get a fresh world, so capacity and live
// counts do not carry over from one test to the next. The two library tests build their own world
// instead, because they shut the application or the manager down themselves. Expected values
// follow from the frame length: a tween of one second takes four steps.
class TweenLifetimeTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.25)};
};

// A component that starts a tween whose callbacks touch the component itself.
struct Blinker : Component {
    int completed = 0;
    int updates = 0;
    Tween tween;
    // The callbacks hold a raw `this`, so they are valid only while the component lives. `link`
    // may be another object than the one being scaled, which binds the tween to two lifetimes.
    void Blink(GameObject* link) {
        tween = DOScale(GetTransform(), 2.0f, 1.0f)
                    .SetLink(link)
                    .OnUpdate([this] { ++updates; })
                    .OnComplete([this] { ++completed; })
                    .OnKill([this] { ++completed; });
    }
};

TEST_F(TweenLifetimeTest, ALinkedTweenDiesWithItsObjectAndItsCallbacksNeverRun) {
    auto* owner = GameObject::Create("Owner");
    auto* blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
    blinker->Blink(owner);
    world.Step();
    // Copied out of the component, which is gone after the next step; reading `blinker->tween`
    // then would touch freed memory.
    Tween tween = blinker->tween;
    EXPECT_EQ(blinker->updates, 1);
    // The link goes, and the component with it, at the end of this frame.
    Object::Destroy(owner);
    Object::Destroy(blinker->GetGameObject());
    world.Step();
    EXPECT_FALSE(tween.IsActive());
    world.Step(4);  // under ASan a callback on the freed component would be caught here
}

TEST_F(TweenLifetimeTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    auto* go = GameObject::Create("Target");
    int touched = 0;
    Tween move = DOMove(go->GetTransform(), Vector3(5, 0, 0), 1.0f).OnUpdate([&] { ++touched; });
    Sequence seq = DOTween::Sequence()
                       .Append(DOLocalMoveY(go->GetTransform(), 3.0f, 1.0f))
                       .AppendCallback([&] { ++touched; })
                       .SetTarget(go);
    world.Step();
    // Taken after one live frame, so any later update or sequence callback shows as a difference.
    const int before = touched;
    Object::DestroyImmediate(go);  // gone in the middle of the frame
    // Six more frames reach 1.75 s, past the 1 s at which the sequence's callback would be due.
    world.Step(6);
    EXPECT_EQ(touched, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenLifetimeTest, ALinkedTweenKeepsItsStateAndPlaysOnWhileTheObjectIsInactive) {
    auto* go = GameObject::Create("Panel");
    auto* t = go->GetTransform();
    int completed = 0;
    Tween tween = DOLocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetLink(go).OnComplete([&] { ++completed; });
    world.Step();
    go->SetActive(false);
    world.Step(2);
    EXPECT_TRUE(tween.IsActive());
    // Three frames make 0.75 s, and with the linear ease 4 × 0.75 = 3, so the two inactive frames
    // counted in full.
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 3.0f);
    go->SetActive(true);
    world.Step();
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 4.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLifetimeTest, DelayedCallsRunOnUnscaledTimeAndNeverForADestroyedLink) {
    auto* go = GameObject::Create("Hider");
    int fired = 0;
    // The calls add 1, 10 and 100, so the sum alone tells which of them ran.
    DOVirtual::DelayedCall(0.5f, [&] { ++fired; }).SetLink(go);
    DOVirtual::DelayedCall(0.5f, [&] { fired += 10; });  // on unscaled time unless told
    DOVirtual::DelayedCall(
        0.5f, [&] { fired += 100; }, false);
    Object::Destroy(go);
    // Holds the scaled call at zero while unscaled time reaches 0.75 s, past the 0.5 s delay.
    Time::SetTimeScale(0);
    world.Step(3);
    EXPECT_EQ(fired, 10);
}

TEST_F(TweenLifetimeTest, ExceedingTheCapacityGrowsItWithAWarningAndDropsNoTween) {
    DOTween::SetTweensCapacity(4, 1);
    float values[6] = {};
    // The fifth tween exceeds the capacity of 4 and doubles it to 8, where the sixth fits too.
    for (float& v : values)
        DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    Sequence first = DOTween::Sequence().AppendInterval(0.5f);
    Sequence second = DOTween::Sequence().AppendInterval(0.5f);
    EXPECT_EQ(world.LogCount("Tween capacity reached"), 2);  // once for tweens, once for sequences
    // The tween growth is logged before any sequence exists, so it still names 1 sequence; the
    // second sequence then raises that to 2.
    EXPECT_TRUE(world.LogContains("to 8 tweens and 1 sequences"));
    const auto stats = TweenManager::Get().GetStats();
    EXPECT_EQ(stats.tweensCapacity, 8);
    EXPECT_EQ(stats.sequencesCapacity, 2);
    world.Step(2);
    for (float v : values)
        EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenLifetimeTest, StartingAndKillingWithinTheCapacityTakesNoNewMemory) {
    DOTween::SetTweensCapacity(300, 20);
    auto* t = GameObject::Create("Mover")->GetTransform();
    const auto reserved = TweenManager::Get().GetStats();
    // Each round needs 270 tweens (20 nested, 250 free) and 20 sequences, which fits 300 and 20
    // only if the previous round's records came back.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i)
            DOTween::Sequence().Append(DOMove(t, Vector3(1, 0, 0), 1.0f)).SetLink(t->GetGameObject());
        for (int i = 0; i < 250; ++i)
            DOLocalMoveX(t, float(i), 1.0f).SetLink(t->GetGameObject());
        world.Step();
        DOTween::KillAll();
    }
    const auto after = TweenManager::Get().GetStats();
    EXPECT_EQ(after.slotBlockAllocations, reserved.slotBlockAllocations);
    EXPECT_EQ(after.slots, reserved.slots);
    EXPECT_EQ(after.liveTweens, 0);
    EXPECT_EQ(after.liveSequences, 0);
    EXPECT_FALSE(world.LogContains("Tween capacity reached"));
}

// Records whether the library was alive when the component went away.
struct ShutdownProbe : Component {
    // Not owned, and written without a null check, so it must be set before the component is
    // disabled.
    bool* aliveWhenDisabled = nullptr;
    void OnDisable() override { *aliveWhenDisabled = DOTween::IsAlive(); }
};

TEST(TweenLibraryTest, IsAliveFromFirstUseUntilTheAppShutsDown) {
    // Starts true, so a false at the end can only come from the probe.
    bool aliveWhenDisabled = true;
    {
        TestWorld world;
        EXPECT_FALSE(DOTween::IsAlive());
        DOTween::SetTweensCapacity(1000, 100);
        EXPECT_TRUE(DOTween::IsAlive());
        auto* probe = GameObject::Create("Pulse")->AddComponent<ShutdownProbe>();
        probe->aliveWhenDisabled = &aliveWhenDisabled;
        // Loops without end, so a tween is still running when the application shuts down.
        DOScale(probe->GetTransform(), 2.0f, 1.0f).SetLoops(-1).SetLink(probe->GetGameObject());
        world.Step();
        world.Shutdown();
        // Nothing may start once the library is gone.
    }
    EXPECT_FALSE(aliveWhenDisabled);
    EXPECT_FALSE(DOTween::IsAlive());
    // With no application left, a kill finds nothing and returns 0.
    EXPECT_EQ(DOTween::Kill("anything"), 0);
}

TEST(TweenLibraryTest, NothingStartsAfterShutdown) {
    TestWorld world;
    auto& manager = TweenManager::Get();
    // Shuts down only the manager; the world keeps stepping, so a tween that did start would move
    // `v`.
    manager.Shutdown();
    float v = 0;
    Tween t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(DOTween::Sequence().IsActive());
    world.Step(2);
    EXPECT_EQ(v, 0.0f);
}

}  // namespace
