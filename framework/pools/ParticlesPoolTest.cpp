// The particle pools: collect bursts and named bursts placed where asked, reused once a burst has ended.
#include "framework/pools/ParticlesPool.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace game;

namespace {

// Bursts of 0.3 s that switch their own object off when done, as the content's templates do; frames of 0.05 s.
class ParticlesPoolTest : public ::testing::Test {
protected:
    static engine::ParticleSystem* Burst(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Switched off before the component is added, so the template itself does not play in the
        // scene.
        object->SetActive(false);
        auto* burst = object->AddComponent<engine::ParticleSystem>();
        burst->main.loop = false;
        // Emission time plus particle lifetime gives the whole burst: 0.2 s + 0.1 s = 0.3 s.
        burst->main.duration = 0.2f;
        burst->main.startLifetime = 0.1f;
        burst->main.stopAction = engine::ParticleSystemStopAction::Disable;
        // No continuous emission: the single burst of 8 particles at time 0 is all that appears.
        burst->emission.rateOverTime = 0;
        burst->emission.bursts = {engine::ParticleBurst{0, 8}};
        return burst;
    }
    ParticlesPoolTest() {
        // The templates are set before any frame has run, so the build triggered by Start finds
        // both of them.
        pool = engine::GameObject::Create("ParticlesPool")->AddComponent<ParticlesPool>();
        pool->SetCollectPrefab(Burst("CoinCollect"));
        pool->AddPool("income", Burst("Income"), 2);
    }

    // At this fixed step a 0.3 s burst lasts about 6 frames.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.05)};
    ParticlesPool* pool = nullptr;
};

}  // namespace

TEST_F(ParticlesPoolTest, BuildsSevenCollectBurstsAndEachNamedPoolUnderItselfOnItsFirstFrame) {
    // Adding the component does not build anything yet; Start runs with the first step.
    EXPECT_EQ(pool->GetCollectPool(), nullptr);
    world.Step();
    ASSERT_NE(pool->GetCollectPool(), nullptr);
    EXPECT_EQ(pool->GetCollectPool()->Count(), 7u);
    ASSERT_NE(pool->FindPool("income"), nullptr);
    EXPECT_EQ(pool->FindPool("income")->Count(), 2u);
    // 7 collect bursts and 2 income bursts share the pool's transform as parent. The templates are
    // not among these children.
    EXPECT_EQ(pool->GetTransform()->GetChildCount(), 9);
    for (const auto& burst : pool->GetCollectPool()->GetElements())
        EXPECT_FALSE(burst->GetGameObject()->IsActiveSelf());
}

TEST_F(ParticlesPoolTest, SetCollectPlaysAFreeBurstRaisedByTheOffset) {
    world.Step();
    pool->SetCollect(engine::Vector3(1, 2, 3), 1.75f);
    engine::ParticleSystem* burst = pool->GetCollectPool()->GetElements()[0].Get();
    EXPECT_TRUE(burst->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(burst->IsPlaying());
    // Only the height changes: 2 + 1.75 = 3.75.
    EXPECT_EQ(burst->GetTransform()->GetPosition(), engine::Vector3(1, 3.75f, 3));

    // No frame has passed, so element 0 is still active and the second request gets element 1.
    pool->SetCollect(engine::Vector3(0, 0, 0), 1);
    EXPECT_EQ(pool->GetCollectPool()->GetElements()[1]->GetTransform()->GetPosition(), engine::Vector3(0, 1, 0));
}

TEST_F(ParticlesPoolTest, ABurstThatHasEndedIsReusedAndAFullPoolGrows) {
    world.Step();
    pool->SetCollect(engine::Vector3(0, 0, 0), 0);
    engine::ParticleSystem* first = pool->GetCollectPool()->GetElements()[0].Get();
    // Twice the burst's 0.3 s, which leaves ample time for the stop action to switch the object
    // off.
    world.StepSeconds(0.6);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf()) << "it switched itself off";
    pool->SetCollect(engine::Vector3(5, 0, 0), 0);
    // Element 0 is free again and comes first in creation order, so it is chosen ahead of the six
    // that were never used.
    EXPECT_EQ(first->GetTransform()->GetPosition(), engine::Vector3(5, 0, 0));

    // Element 0 is busy again, so six calls use up elements 1 to 6 and the seventh has to clone: 7
    // + 1 = 8. No frame runs in between, so no burst can end and be reused.
    for (int i = 0; i < 7; ++i)
        pool->SetCollect(engine::Vector3(0, 0, 0), 0);
    EXPECT_EQ(pool->GetCollectPool()->Count(), 8u);
}

TEST_F(ParticlesPoolTest, PlayPlacesANamedBurstOneUnitAboveAndLogsAnUnknownName) {
    pool->Play("income", engine::Vector3(2, 0, 2));  // before the first frame: the pools are built on demand
    const engine::ParticleSystem* income = pool->FindPool("income")->GetElements()[0].Get();
    EXPECT_TRUE(income->GetGameObject()->IsActiveSelf());
    // The caller gives no offset to Play; the height of 1 is its fixed raise.
    EXPECT_EQ(income->GetTransform()->GetPosition(), engine::Vector3(2, 1, 2));

    pool->Play("confetti", engine::Vector3(0, 0, 0));
    EXPECT_EQ(world.LogCount("ParticlesPool: pool 'confetti' not found"), 1);
    // The unknown name is the only error, so the on-demand build before it logged none.
    EXPECT_EQ(world.Errors().size(), 1u);
}
