/*
 * Runs particle systems in a TestWorld and reads back their particle count and play state as time
 * passes. Burst builds a system on an inactive object with one burst and no steady rate, the test
 * adjusts its settings, and activation or Play then starts it. Step advances one frame of 0.02 s
 * and StepSeconds a longer stretch, with checks placed on either side of the end of a lifetime or
 * cycle. Settings have to be in place before activation, because that is when a system with
 * playOnAwake starts.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Frames of 1/50 s, so seconds come out even.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : world_(testing::TestWorld::FrameStep(0.02)) {}
    // A system that is configured before it first plays (made on an inactive object, then activated).
    ParticleSystem* Burst(int count, float lifetime, bool loop = false) {
        GameObject* go = GameObject::Create("Burst");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = loop;
        ps->main.duration = 1;
        ps->main.startLifetime = lifetime;
        // The default rate of 10 a second would add a particle every five frames and upset the
        // exact counts.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleBurst{0, count}};
        return ps;
    }
    testing::TestWorld world_;
};

TEST_F(ParticleSystemTest, PlaysWhenItsObjectBecomesActiveAndBurstsOnce) {
    ParticleSystem* ps = Burst(12, 0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    world_.Step();
    EXPECT_EQ(ps->GetParticleCount(), 12);
    // This reaches 0.32 s, short of the 0.5 s lifetime; the next stretch reaches 0.62 s, past the
    // lifetime but still inside the 1 s cycle.
    world_.StepSeconds(0.3);
    EXPECT_EQ(ps->GetParticleCount(), 12) << "no second burst within the cycle";
    world_.StepSeconds(0.3);
    EXPECT_EQ(ps->GetParticleCount(), 0) << "all died at 0.5 s";
    EXPECT_TRUE(ps->IsPlaying()) << "the cycle of 1 s is not over";
    world_.StepSeconds(0.5);
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
    ParticleSystem* ps = Burst(0, 10);
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = 25;
    // The helper's cycle of 1 s would end emission at about 25 particles. At 25 a second each
    // frame is owed half a particle, so the fraction must carry over between frames to reach 50.
    ps->main.duration = 5;
    ps->GetGameObject()->SetActive(true);
    world_.StepSeconds(2.0);
    EXPECT_NEAR(ps->GetParticleCount(), 50, 1);
}

TEST_F(ParticleSystemTest, StoppingRaisesTheCallbackOnceAndDisablesItsObject) {
    ParticleSystem* ps = Burst(5, 0.2f);
    ps->main.stopAction = ParticleSystemStopAction::Disable;
    int stopped = 0;
    ps->onStopped().Add([&] { ++stopped; });
    ps->GetGameObject()->SetActive(true);
    // The particles died at 0.2 s but the cycle runs to 1 s: an empty system is not yet a stopped
    // one.
    world_.StepSeconds(0.5);
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(ps->GetGameObject()->IsActiveSelf());
    world_.StepSeconds(0.6);  // past the 1 s cycle
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(ps->GetGameObject()->IsActiveSelf());
    world_.StepSeconds(1);
    EXPECT_EQ(stopped, 1);
    // A pool takes it again: activation plays it afresh.
    ps->GetGameObject()->SetActive(true);
    world_.Step();
    EXPECT_EQ(ps->GetParticleCount(), 5);
}

TEST_F(ParticleSystemTest, DestroyActionRemovesItsObject) {
    ParticleSystem* ps = Burst(1, 0.1f);
    ps->main.duration = 0.2f;
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> go = ps->GetGameObject();
    go->SetActive(true);
    world_.StepSeconds(0.5);
    EXPECT_FALSE(go);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessToldToClear) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        int left;
    };
    for (Case c : {Case{ParticleSystemStopBehavior::StopEmitting, 8},
                   Case{ParticleSystemStopBehavior::StopEmittingAndClear, 0}}) {
        ParticleSystem* ps = Burst(8, 5, true);
        ps->GetGameObject()->SetActive(true);
        world_.Step();
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->IsEmitting());
        EXPECT_EQ(ps->GetParticleCount(), c.left);
        world_.StepSeconds(1.5);  // a looping burst would fire again here
        EXPECT_LE(ps->GetParticleCount(), c.left);
        // A stop needs emission over and no particle left. The 8 kept particles are 1.52 s into a
        // 5 s lifetime, so that system is still playing.
        EXPECT_EQ(ps->IsStopped(), c.left == 0);
    }
}

TEST_F(ParticleSystemTest, LoopingBurstsFireEveryCycle) {
    ParticleSystem* ps = Burst(3, 10, true);
    ps->GetGameObject()->SetActive(true);
    world_.StepSeconds(2.5);
    EXPECT_EQ(ps->GetParticleCount(), 9) << "at 0, 1 and 2 s";
}

TEST_F(ParticleSystemTest, FollowsScaledTimeUnlessToldOtherwise) {
    ParticleSystem* scaled = Burst(4, 0.5f);
    ParticleSystem* unscaled = Burst(4, 0.5f);
    unscaled->main.useUnscaledTime = true;
    scaled->GetGameObject()->SetActive(true);
    unscaled->GetGameObject()->SetActive(true);
    // Both bursts have to fire before time freezes, or the scaled system would have nothing to
    // keep.
    world_.Step();
    Time::SetTimeScale(0);
    world_.StepSeconds(1);
    EXPECT_EQ(scaled->GetParticleCount(), 4) << "frozen";
    EXPECT_EQ(unscaled->GetParticleCount(), 0);
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInWorldSpaceEvenWhenTheSystemIsTurned) {
    ParticleSystem* ps = Burst(1, 5);
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->shape.enabled = false;
    // A quarter turn about X maps the system's local down onto the Z axis, so gravity applied
    // without undoing the rotation would show up in z instead of y.
    ps->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
    ps->GetGameObject()->SetActive(true);
    world_.StepSeconds(1);
    ASSERT_EQ(ps->GetParticleCount(), 1);
    Vector3 p = ps->WorldPosition(ps->GetParticles()[0]);
    // The fall after 1 s is 0.5 * 9.81 * 1² = 4.905; the tolerance leaves room for adding it up in
    // 0.02 s steps.
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Burst(1, 5, true);
    ParticleSystem* child = Burst(1, 5, true);
    child->main.playOnAwake = false;
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->main.playOnAwake = false;
    parent->GetGameObject()->SetActive(true);
    // The helper deactivated the child's own object too, so activating the parent is not enough to
    // make it active.
    child->GetGameObject()->SetActive(true);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    world_.Step();
    EXPECT_TRUE(parent->IsAlive());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    world_.Step();
    EXPECT_TRUE(child->IsStopped());
    EXPECT_FALSE(parent->IsAlive());
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivationClearsWithoutAStopNotice) {
    ParticleSystem* ps = Burst(6, 5, true);
    int stopped = 0;
    ps->onStopped().Add([&] { ++stopped; });
    ps->GetGameObject()->SetActive(true);
    world_.Step();
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
    // A frame is run after the deactivation so that a notice delayed until the next update would
    // be caught as well.
    world_.Step();
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleSystemTest, APooledCopyPlaysWithTheTemplatesSettingsAndItsOwnParticles) {
    ParticleSystem* original = Burst(7, 5);
    original->main.stopAction = ParticleSystemStopAction::Disable;
    // The source is never activated, so it stays an empty template, and the copy has to be
    // activated before it plays.
    ParticleSystem* copy = GameObject::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    copy->GetGameObject()->SetActive(true);
    world_.Step();
    EXPECT_EQ(copy->GetParticleCount(), 7);
    EXPECT_EQ(original->GetParticleCount(), 0);
    EXPECT_EQ(copy->main.stopAction, ParticleSystemStopAction::Disable);
    EXPECT_EQ(copy->emission.bursts.size(), 1u);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Burst(500, 5);
    ps->main.maxParticles = 100;
    ps->GetGameObject()->SetActive(true);
    world_.Step();
    EXPECT_EQ(ps->GetParticleCount(), 100);
}

}  // namespace
}  // namespace engine
