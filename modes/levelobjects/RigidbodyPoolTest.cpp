// Pools of falling bodies: built from a catalogue template under the pool, placed bodies handed out, grown by one
// when all are in use, refilled by bodies that fell below their height; a template without a body is refused.
#include "modes/levelobjects/RigidbodyPool.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "modes/testing/FallingBodiesRig.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

class RigidbodyPoolTest : public ::testing::Test {
protected:
    // A fresh rig for each test, so bodies and log entries do not carry over.
    testing::FallingBodiesRig rig;
};

TEST_F(RigidbodyPoolTest, BuildsInactiveBodiesUnderItselfAndHandsOutPlacedOnes) {
    // The pool stands away from the origin on purpose: a body placed in local instead of world
    // coordinates would end up at x = 51 instead of 1.
    RigidbodyPool* pool = rig.MakePool("Falling/Ball", 3, Vector3(50, 0, 0));
    ASSERT_TRUE(pool->IsReady());
    ASSERT_EQ(pool->Pool()->Count(), 3u);
    for (const auto& body : pool->Pool()->GetElements()) {
        EXPECT_EQ(body->GetTransform()->GetParent(), pool->GetTransform());
        EXPECT_FALSE(body->GetGameObject()->IsActiveSelf());
    }

    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    engine::Rigidbody* body = pool->GetRigidbody(Vector3(1, 20, 3), turned);
    EXPECT_EQ(body, pool->Pool()->GetElements()[0].Get()) << "the first free body";
    EXPECT_TRUE(body->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(body->GetTransform()->GetPosition(), Vector3(1, 20, 3)) << "a world position, whatever the pool's";
    EXPECT_LT(Quaternion::Angle(body->GetTransform()->GetRotation(), turned), 0.01f);
    // The transform was set directly; a step shows whether the physics body took over that pose or
    // went back to its old one.
    rig.world.Step();
    EXPECT_NEAR(body->GetPosition().x, 1, 1e-4) << "the physics has it there too";
    EXPECT_LT(body->GetPosition().y, 20) << "and it falls";
    EXPECT_TRUE(rig.world.Errors().empty());
}

// With both bodies out, the third request must clone instead of returning null or handing out a
// body twice, and the clone must join the pool under the same parent.
TEST_F(RigidbodyPoolTest, GrowsByOneWhenEveryBodyIsInUse) {
    RigidbodyPool* pool = rig.MakePool("Falling/Ball", 2);
    engine::Rigidbody* first = pool->GetRigidbody(Vector3(0, 10, 0), Quaternion::identity());
    engine::Rigidbody* second = pool->GetRigidbody(Vector3(3, 10, 0), Quaternion::identity());
    engine::Rigidbody* third = pool->GetRigidbody(Vector3(6, 10, 0), Quaternion::identity());
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool->Pool()->Count(), 3u);
    EXPECT_EQ(third->GetTransform()->GetParent(), pool->GetTransform());
    EXPECT_TRUE(third->GetGameObject()->IsActiveSelf());
}

TEST_F(RigidbodyPoolTest, ABodyBelowItsHeightGoesBackAndIsReusedAtRest) {
    RigidbodyPool* pool = rig.MakePool("Falling/Ball", 1);
    engine::Rigidbody* body = pool->GetRigidbody(Vector3(0, 0, 0), Quaternion::identity());
    // From 0 to below -5 takes about a second of free fall.
    ASSERT_TRUE(rig.world.StepUntil([&] { return !body->GetGameObject()->IsActiveSelf(); }, 100));
    EXPECT_LT(body->GetTransform()->GetPosition().y, -5);
    // After 5 units of free fall the body moves at nearly 10 m/s, so the one unit allowed here is
    // only about 0.1 s of delay.
    EXPECT_GT(body->GetTransform()->GetPosition().y, -6) << "retired on the frame it passed the height";

    engine::Rigidbody* again = pool->GetRigidbody(Vector3(4, 10, 0), Quaternion::identity());
    EXPECT_EQ(again, body);
    EXPECT_EQ(pool->Pool()->Count(), 1u);
    rig.world.Step();
    // One step of gravity from rest stays well below 1 m/s, while a speed kept from the last fall
    // would be near 10.
    EXPECT_GT(again->GetVelocity().y, -1) << "it starts falling afresh, not at the speed it left with";
    EXPECT_NEAR(again->GetPosition().y, 10, 0.05f);
}

// Covers the failed build from end to end: the error is logged, the pool stays null, and asking
// for a body throws instead of returning null.
TEST_F(RigidbodyPoolTest, ATemplateWithoutABodyIsRefusedAndThePoolIsNeverReady) {
    RigidbodyPool* pool = rig.MakePool("Falling/Plain", 3);
    EXPECT_TRUE(rig.world.LogContains("RigidbodyPool prefab 'Plain' has no Rigidbody component."));
    EXPECT_FALSE(pool->IsReady());
    EXPECT_EQ(engine::GameObject::Find("Plain(Clone)"), nullptr) << "nothing was cloned";
    // Written out by hand to check the message as well as the type; FAIL catches a call that
    // returns normally.
    try {
        pool->GetRigidbody(Vector3::zero(), Quaternion::identity());
        FAIL() << "an unbuilt pool hands out nothing";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "RigidbodyPool is not ready.");
    }
}

}  // namespace
}  // namespace game
