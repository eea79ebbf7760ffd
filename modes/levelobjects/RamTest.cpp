/*
 * Checks the pushes, the cooldown and the spin of a ram. Most tests slide a kinematic ram at a
 * known speed with RamRig, then call OnCollisionEnter themselves with a HandContact whose normal
 * they choose, while a PushLog on the runner records what it received. That separates the ram's
 * arithmetic from the physics engine's own contacts. One test lets the two bodies really meet, and
 * one calls ApplyRamForce directly. The ram is built from empty data, so the expected numbers rest
 * on its defaults: threshold 4, multiplier 20, lift 60, torque 10.
 */
#include "modes/levelobjects/Ram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/PhysicsTweens.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/ObstacleRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::HandContact;
using testing::ObstacleRig;
using testing::PushLog;

// Compares each axis on its own, so a failure shows which component is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A kinematic ram at the origin sliding along +Z at `speed`: a tween on its body, as the course's rail runs it.
struct RamRig {
    explicit RamRig(float speed) {
        engine::Rigidbody* body = engine::testing::MakeBody("Ram", Vector3::zero());
        body->SetIsKinematic(true);
        ram = TestComponents::Add<Ram>(*body->GetGameObject(), "{}");
        // Ten times the speed over ten seconds, with linear easing, keeps the velocity constant: 6
        // gives 60 units in 10 s.
        engine::DOMove(body, Vector3(0, 0, speed * 10), 10).SetEase(engine::Ease::Linear);
        // The ram reads its body's velocity, which a kinematic body gets from being moved by
        // steps. Without these steps the contacts would be judged before it has a settled speed.
        rig.Step(3);
    }
    /// The ram's position now: contacts are built around it.
    Vector3 At() const { return ram->GetTransform()->GetPosition(); }

    ObstacleRig rig;
    Ram* ram = nullptr;
};

// The ram moves along +Z, so each speed is a dot product with that direction. Head-on at 6, both
// the approach and the contact give 6 × 20 = 120 forward and 60 up, hence two equal pushes.
// Against a side face the speed along the normal is 0, leaving only the first. Moving away, both
// are -6 and nothing is pushed.
TEST(RamTest, PushesAlongItsApproachAndOutOfTheContactWhenFastEnough) {
    struct Case {
        const char* name;
        float speed;
        Vector3 runnerOffset;  // from the ram
        Vector3 normal;        // of the contact, from the runner into the ram
        std::vector<Vector3> pushes;
    };
    // Of unit length, so 6 × 0.8 = 4.8 is the speed toward the runner, still above 4. The push is
    // 4.8 × 20 = 96 along the diagonal, or 57.6 and 76.8 on X and Z.
    const Vector3 diagonal(0.6f, 0, 0.8f);
    const Case cases[] = {
        {"below the slowest speed", 3, {0, 0, 2}, {0, 0, -1}, {}},
        {"head-on at 6", 6, {0, 0, 2}, {0, 0, -1}, {{0, 60, 120}, {0, 60, 120}}},
        {"at 6 against a side face", 6, {0, 0, 2}, {-1, 0, 0}, {{0, 60, 120}}},
        // Only 4.8 of the speed is toward a runner ahead and to the side; the same along the normal.
        {"at 6, runner to the side",
         6,
         diagonal * 2,
         -diagonal,
         {{0.6f * 4.8f * 20, 60, 0.8f * 4.8f * 20}, {0.6f * 4.8f * 20, 60, 0.8f * 4.8f * 20}}},
        {"moving away at 6", 6, {0, 0, -2}, {0, 0, 1}, {}},
    };
    for (const Case& c : cases) {
        RamRig r(c.speed);
        BikeController* runner = r.rig.MakeBodyRunner("Runner", r.At() + c.runnerOffset);
        PushLog log(runner);
        // The contact point is set halfway between the two, but the ram reads only the collider
        // and the normal.
        HandContact hit(ObstacleRig::ColliderOf(runner), r.At() + c.runnerOffset * 0.5f, c.normal);
        r.ram->OnCollisionEnter(hit.collision);
        // Stops the test on a wrong count, since the loop below indexes the log by the expected
        // pushes.
        ASSERT_EQ(log.pushes.size(), c.pushes.size()) << c.name;
        for (size_t i = 0; i < c.pushes.size(); ++i)
            ExpectNear(log.pushes[i], c.pushes[i], 0.05f, std::string(c.name) + ", push " + std::to_string(i));
    }
}

TEST(RamTest, ItsCooldownCoversTheRestOfThePhysicsStepPushedOrNot) {
    // At 3 there is no push and at 6 there are two; the cooldown must start in both cases.
    for (const float speed : {3.0f, 6.0f}) {
        RamRig r(speed);
        BikeController* runner = r.rig.MakeBodyRunner("Runner", r.At() + Vector3(0, 0, 2));
        PushLog log(runner);
        HandContact hit(ObstacleRig::ColliderOf(runner), r.At() + Vector3(0, 0, 1), Vector3(0, 0, -1));
        r.ram->OnCollisionEnter(hit.collision);
        EXPECT_FALSE(r.ram->CanCollide()) << speed;
        // Either 0 or 2, so the final check of twice this number expects 0 or 4.
        const size_t first = log.pushes.size();
        // The runner's next collider in the same step is the same hit.
        r.ram->OnCollisionEnter(hit.collision);
        EXPECT_EQ(log.pushes.size(), first) << speed;

        // Resumes the Cooldown routine, which raises the flag again.
        r.rig.Step();
        EXPECT_TRUE(r.ram->CanCollide()) << speed;
        r.ram->OnCollisionEnter(hit.collision);
        EXPECT_FALSE(r.ram->CanCollide()) << "the next step takes a contact again, at " << speed;
        EXPECT_EQ(log.pushes.size(), 2 * first) << speed;
    }
}

TEST(RamTest, ContactsWithoutARunnerAreIgnoredAndStartNoCooldown) {
    RamRig r(6);
    engine::Rigidbody* crate = engine::testing::MakeBody("Crate", r.At() + Vector3(0, 0, 2));
    HandContact hit(crate->GetGameObject()->GetComponent<engine::Collider>(), r.At() + Vector3(0, 0, 1),
                    Vector3(0, 0, -1));
    r.ram->OnCollisionEnter(hit.collision);
    // A contact that ended without a runner must leave the ram ready for one.
    EXPECT_TRUE(r.ram->CanCollide());
    EXPECT_NEAR(crate->GetVelocity().Magnitude(), 0, 1e-5f);
}

// The torque impulse of one push, from the change of the runner's spin.
Vector3 SpinOfOnePush(uint64_t seed) {
    // Seeded before the rig is built, so that any random draw made during the setup repeats as
    // well.
    engine::Random::InitState(int(seed));
    RamRig r(6);
    BikeController* runner = r.rig.MakeBodyRunner("Runner", r.At() + Vector3(0, 0, 2));
    engine::Rigidbody* body = runner->Rigidbody();
    r.rig.Step();  // the body's inertia is known once it is in the world
    const Vector3 inertia = body->GetInertiaTensor();
    // A side-face normal leaves the ram no speed into the contact, so only the approach push
    // happens and the measured spin belongs to one draw.
    HandContact hit(ObstacleRig::ColliderOf(runner), r.At() + Vector3(0, 0, 1), Vector3(-1, 0, 0));
    const Vector3 before = body->GetAngularVelocity();
    r.ram->OnCollisionEnter(hit.collision);
    // The impulse changes the angular velocity at once, so no step is needed before reading it.
    const Vector3 spin = body->GetAngularVelocity() - before;
    // Inertia times the change in angular velocity gives back the torque impulse. Doing it axis by
    // axis relies on the body's inertia axes lining up with the world's.
    return Vector3(spin.x * inertia.x, spin.y * inertia.y, spin.z * inertia.z);
}

TEST(RamTest, EachPushSpinsTheRunnerRandomlyWithinTheTorqueForce) {
    const Vector3 first = SpinOfOnePush(11);
    const Vector3 second = SpinOfOnePush(12);
    for (const Vector3& spin : {first, second}) {
        // The limit holds for each axis, not for the length of the whole vector; the small margin
        // covers rounding in the conversion from spin to impulse.
        for (const float axis : {spin.x, spin.y, spin.z})
            EXPECT_LE(std::abs(axis), 10 + 1e-3f) << spin;
        EXPECT_GT(spin.Magnitude(), 0.01f) << spin;
    }
    EXPECT_GT((first - second).Magnitude(), 0.01f) << "two seeds, two spins";
    ExpectNear(SpinOfOnePush(11), first, 1e-3f, "the same seed, the same spin");
}

TEST(RamTest, ARamSlidingIntoARunnerThrowsItForwardAndUp) {
    ObstacleRig rig;
    engine::Rigidbody* body = engine::testing::MakeBody("Ram", Vector3::zero());
    body->SetIsKinematic(true);
    Ram* ram = TestComponents::Add<Ram>(*body->GetGameObject(), "{}");
    (void)ram;
    BikeController* runner = rig.MakeBodyRunner("Runner", Vector3(0, 0, 3));
    PushLog log(runner);
    // The ram covers 6 units in one second, so after half a second its centre would be where the
    // runner's started, 3 ahead. The two bodies must have touched by then.
    engine::DOMove(body, Vector3(0, 0, 6), 1).SetEase(engine::Ease::Linear);
    rig.StepSeconds(0.5f);
    ASSERT_FALSE(log.pushes.empty()) << "the ram reached the runner";
    const Vector3 thrown = runner->Rigidbody()->GetVelocity();
    EXPECT_GT(thrown.z, 6) << "faster than the ram, away from it";
    EXPECT_GT(thrown.y, 0.5f);
}

TEST(RamTest, ApplyRamForcePushesAlongTheGivenDirectionAndLogsTheForce) {
    // This ram stands still: the speed in the result comes from the argument and not from its
    // body.
    RamRig r(0);
    BikeController* runner = r.rig.MakeBodyRunner("Runner", Vector3(0, 0, 2));
    PushLog log(runner);
    r.ram->ApplyRamForce(runner, Vector3(1, 0, 0), 5);
    ASSERT_EQ(log.pushes.size(), 1u);
    ExpectNear(log.pushes[0], Vector3(100, 60, 0), 0.05f, "5 × 20 along the direction, 60 up");
    bool logged = false;
    // The whole message must match, with the vector formatted by its own ToString.
    for (const auto& entry : r.rig.world.Log())
        logged = logged || entry.message == "Applied force: " + Vector3(100, 60, 0).ToString();
    EXPECT_TRUE(logged);
    r.ram->ApplyRamForce(nullptr, Vector3(1, 0, 0), 5);  // no bike, nothing to push
}

}  // namespace
}  // namespace game
