/*
 * Feeds hand-made contacts straight into the hammer's collision callback and reads the struck
 * body's motion, so no swing has to be simulated. One test hits a runner and a crate twice each
 * and checks momentum and spin; the other hits a wall that has no body.
 */
#include "modes/levelobjects/Hammer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/testing/TestComponents.h"
#include "modes/testing/ObstacleRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::HandContact;
using testing::ObstacleRig;

TEST(HammerTest, StrikesAnyBodyAtTheContactPointOutOfTheContact) {
    ObstacleRig rig;
    engine::BoxCollider* head = engine::testing::MakeBox("Head", Vector3(0, 0, 0));
    Hammer* hammer = TestComponents::Add<Hammer>(*head->GetGameObject(), R"({"_hitForce": 30})");
    BikeController* runner = rig.MakeBodyRunner("Runner", Vector3(0, 0, 3));
    engine::Rigidbody* crate = engine::testing::MakeBody("Crate", Vector3(10, 0, 3));
    // The mass sets the crate's speed but not its momentum: an impulse of 30 on mass 3 gives 10
    // along z, and 10 * 3 is 30 again.
    crate->SetMass(3);
    rig.Step();

    struct Case {
        const char* name;
        engine::Rigidbody* body;
        engine::Collider* collider;
    };
    const Case cases[] = {
        {"a runner", runner->Rigidbody(), ObstacleRig::ColliderOf(runner)},
        {"a crate", crate, crate->GetGameObject()->GetComponent<engine::Collider>()},
    };
    for (const Case& c : cases) {
        const Vector3 centre = c.body->GetWorldCenterOfMass();
        // Struck above its centre, from behind: it is thrown forward and turns over.
        HandContact hit(c.collider, centre + Vector3(0, 0.25f, -0.25f), Vector3(0, 0, -1));
        hammer->OnCollisionEnter(hit.collision);
        // Comparing momentum, not speed, lets bodies of different mass share one expected value.
        // An impulse changes the velocity at once, so no step is needed before reading it.
        EXPECT_NEAR(c.body->GetVelocity().z * c.body->GetMass(), 30, 0.05f) << c.name;
        // The point lies 0.25 above the centre and the impulse is 30 along z, so the turning
        // impulse about x is 0.25 * 30 = 7.5.
        EXPECT_GT(std::abs(c.body->GetAngularVelocity().x), 0.01f) << c.name << " spins about the struck point";
        // No block time: the next contact strikes again.
        hammer->OnCollisionEnter(hit.collision);
        EXPECT_NEAR(c.body->GetVelocity().z * c.body->GetMass(), 60, 0.1f) << c.name;
    }
}

TEST(HammerTest, StaticCollidersAreNotStruck) {
    ObstacleRig rig;
    Hammer* hammer = TestComponents::Add<Hammer>(*engine::testing::MakeBox("Head", Vector3::zero())->GetGameObject(),
                                                 R"({"_hitForce": 30})");
    engine::BoxCollider* wall = engine::testing::MakeBox("Wall", Vector3(0, 0, 2));
    rig.Step();
    HandContact hit(wall, Vector3(0, 0, 1.5f), Vector3(0, 0, -1));
    hammer->OnCollisionEnter(hit.collision);  // nothing to move, nothing to fail
    EXPECT_TRUE(rig.world.Errors().empty());
}

}  // namespace
}  // namespace game
