// Queries: ray casts, sphere casts and overlaps, with layer masks and the trigger choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestHelpers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using engine::testing::MakeBody;
using engine::testing::MakeBox;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

namespace {

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Checks collider() first, so a hit without one gives an empty name rather than a null
// dereference.
std::string NameOf(const RaycastHit& hit) {
    return hit.collider() ? hit.collider()->GetGameObject()->GetName() : "";
}

// Boxes along +Z: "Near" at z = 5 on Default, "Skipped" at z = 7 on Ignore Raycast, "Far" at z = 10 on layer 8.
class RayLineTest : public ::testing::Test {
protected:
    RayLineTest() : world(OneStepPerFrame()) {
        MakeBox("Near", Vector3(0, 0, 5));
        MakeBox("Skipped", Vector3(0, 0, 7))->GetGameObject()->SetLayer(2);
        MakeBox("Far", Vector3(0, 0, 10))->GetGameObject()->SetLayer(8);
    }
    TestWorld world;
};

}  // namespace

TEST_F(RayLineTest, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3(0, 0, 3), hit));  // the direction need not be unit length
    EXPECT_EQ(NameOf(hit), "Near");
    // Near reaches half a unit from its centre, so its front face is at 5 - 0.5 = 4.5. A distance
    // counted in lengths of the direction would be 1.5 instead.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.point, Vector3(0, 0, 4.5f));
    ExpectNear(hit.normal, Vector3::back());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // Ends 0.1 short of the face at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 4.4f));
    // A zero direction points nowhere and must count as a miss, not an error.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
    // A ray that starts inside a collider does not see it.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 5), Vector3::forward()), hit, Mathf::Infinity, Physics::AllLayers));
    // The cast above asks for AllLayers because the default mask leaves out Skipped, and Far would
    // then come first.
    EXPECT_EQ(NameOf(hit), "Skipped");
}

TEST(PhysicsTest, RaysHitTheSurfaceItselfFromAnyStartingPoint) {
    // Things that ride on rays (a bike's springs) shake when the distance wobbles from one point to the next.
    TestWorld world(OneStepPerFrame());
    // The top face is at -0.5 + 0.5 = 0, so the distance of a ray straight down must equal its
    // start height.
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    // The front face is at 20 - 0.5 = 19.5, the value the forward rays are measured against.
    MakeBox("Wall", Vector3(0, 0, 20), Vector3(4, 4, 1));
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        // Small uneven steps move x from 0 to 2.587, y from 0.43 to 0.629 and z from -7 to 6.93,
        // so an error that depends on the starting point shows up.
        const Vector3 start(0.013f * float(i), 0.43f + 0.001f * float(i), 0.07f * float(i) - 7.0f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(start, Vector3::down(), hit, 1.3f));
        worst = std::max(worst, std::fabs(hit.distance - start.y));
        // x is scaled down to stay on the wall, whose half width is 2; unscaled it would reach
        // 2.587 and miss.
        ASSERT_TRUE(Physics::Raycast(Vector3(start.x * 0.01f, start.y, start.z), Vector3::forward(), hit));
        worst = std::max(worst, std::fabs(hit.distance - (19.5f - start.z)));
    }
    EXPECT_LT(worst, 1e-4f);
}

// Boxes and spheres are tested exactly, in their own space, also as parts of one body; other shapes (a capsule
// part) go through the general test of their body.
TEST(PhysicsTest, RaysMeetTurnedBoxesScaledSpheresAndTheRightPartOfABody) {
    TestWorld world(OneStepPerFrame());
    BoxCollider* turned = MakeBox("Turned", Vector3(0, 0, 10), Vector3(2, 1, 4));
    turned->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition(Vector3(5, 0, 0));
    ball->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    // The scale of 2 doubles the radius, so the ball reaches 2 units from its centre.
    ball->AddComponent<SphereCollider>()->SetRadius(1);
    // A body of two parts: a unit box with a ball of radius 0.3 on top, and a capsule part beside them.
    Rigidbody* body = MakeBody("Body", Vector3(-5, 0, 0));
    // The head's top is at 2 + 0.3 = 2.3, so a ray from height 10 travels 7.7. At x = -4.6 a ray
    // is 0.4 from the head's axis: it misses the head but still meets the box, which reaches 0.5.
    GameObject* head = GameObject::Create("Head");
    head->GetTransform()->SetParent(body->GetTransform(), false);
    head->GetTransform()->SetLocalPosition(Vector3(0, 2, 0));
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    GameObject* post = GameObject::Create("Post");
    post->GetTransform()->SetParent(body->GetTransform(), false);
    post->GetTransform()->SetLocalPosition(Vector3(0, 3, 3));
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The capsule's top is at 3 + 2 / 2 = 4, which gives the distance of 6 from height 10.
    capsule->SetHeight(2);
    // Steps once so that the rotation, scale and child poses written above reach the physics world
    // before the queries.
    world.Step(1);

    const float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = 0.5f;
    // Expected values come from plain geometry. For the ball hit one unit off centre, the surface
    // lies at height sqrt(2 * 2 - 1 * 1) = sqrt(3), so the ray travels 10 - sqrt(3), and the
    // normal is the offset divided by the radius: (1, sqrt(3), 0) / 2 = (0.5, cos 30, 0).
    struct Case {
        const char* what;
        Vector3 from, direction;
        const char* hits;  // empty: nothing
        float distance;
        Vector3 normal;
    } cases[] = {
        // Along +Z through the turned box's centre: inside both slabs from 2 m before it, through its +X face.
        {"turned box", {0, 0, 0}, {0, 0, 1}, "Turned", 8, {c30, 0, -s30}},
        {"past the turned box's corner", {2.1f, 0, 0}, {0, 0, 1}, "", 0, {}},
        {"from inside the turned box", {0, 0, 10}, {0, 0, 1}, "", 0, {}},
        {"scaled ball, centre", {5, 10, 0}, {0, -1, 0}, "Ball", 8, {0, 1, 0}},
        {"scaled ball, off centre", {6, 10, 0}, {0, -1, 0}, "Ball", 10 - std::sqrt(3.0f), {0.5f, c30, 0}},
        {"the body's head", {-5, 10, 0}, {0, -1, 0}, "Head", 7.7f, {0, 1, 0}},
        {"beside the head, the body's box", {-4.6f, 10, 0}, {0, -1, 0}, "Body", 9.5f, {0, 1, 0}},
        {"the body's capsule part", {-5, 10, 3}, {0, -1, 0}, "Post", 6, {0, 1, 0}},
        {"sideways into the body's box", {-10, 0, 0}, {1, 0, 0}, "Body", 4.5f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.from, c.direction, hit, 100);
        ASSERT_EQ(found, *c.hits != 0) << c.what;
        if (!found) continue;
        EXPECT_EQ(NameOf(hit), c.hits) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, c.from + c.direction.Normalized() * c.distance);
    }
    // Every part a ray crosses, nearest first.
    auto all = Physics::RaycastAll(Vector3(-5, 10, 0), Vector3::down(), 100);
    // The ray passes through the head and the box below it; Post stands at z = 3, off the ray.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0]), "Head");
    EXPECT_EQ(NameOf(all[1]), "Body");
    EXPECT_EQ(all[1].rigidbody(), body);
}

TEST_F(RayLineTest, RaycastAllAndNonAllocListEveryHitNearestFirst) {
    auto all = Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0]), "Near");
    EXPECT_EQ(NameOf(all[1]), "Skipped");
    EXPECT_EQ(NameOf(all[2]), "Far");
    std::array<RaycastHit, 2> buffer;
    // Three boxes lie on the ray, but the buffer holds two, so the count stops at 2.
    EXPECT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), buffer, 100, Physics::AllLayers), 2);
    // The default mask drops Skipped, and Far's face at 9.5 is beyond 8, which leaves Near alone.
    EXPECT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), buffer, 8), 1);
    EXPECT_EQ(NameOf(buffer[0]), "Near");
}

TEST_F(RayLineTest, LayerMasksChooseWhatRaysSee) {
    // A mask has one bit per layer: 1 << 8 sees only Far, adding IgnoreRaycastLayer brings in
    // Skipped ahead of it, and 0 sees nothing.
    struct Case {
        int mask;
        const char* first;
        size_t count;
    } cases[] = {
        {Physics::DefaultRaycastLayers, "Near", 2},
        {Physics::AllLayers, "Near", 3},
        {1 << 8, "Far", 1},
        {Physics::IgnoreRaycastLayer | (1 << 8), "Skipped", 2},
        {0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, c.mask), c.count > 0);
        if (c.count) {
            EXPECT_EQ(NameOf(hit), c.first);
        }
        // The single cast and the full list must agree on what a mask lets through.
        EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, c.mask).size(), c.count);
    }
}

TEST_F(RayLineTest, LayerChangesShowInQueriesAtOnce) {
    GameObject* near = GameObject::Find("Near");
    // Near now shares layer 8 with Far and is closer. No step or sync stands between the change
    // and the cast, so the query itself must notice the new layer.
    near->SetLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, 1 << 8));
    EXPECT_EQ(NameOf(hit), "Near");
    // Layer 9 takes Near out of the mask, and the ray goes on to Far.
    near->SetLayer(9);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, 1 << 8));
    EXPECT_EQ(NameOf(hit), "Far");
}

TEST(PhysicsTest, TriggerChoiceDecidesWhetherQueriesSeeTriggers) {
    TestWorld world(OneStepPerFrame());
    MakeBox("Trigger", Vector3(0, 0, 3))->SetIsTrigger(true);
    MakeBox("Solid", Vector3(0, 0, 6));
    // Ignore and Collide are each paired with the global value that would give the opposite
    // answer, which proves that an explicit choice overrides it.
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        const char* expected;
    } cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "Trigger"},
        {false, QueryTriggerInteraction::UseGlobal, "Solid"},
        {true, QueryTriggerInteraction::Ignore, "Solid"},
        {false, QueryTriggerInteraction::Collide, "Trigger"},
    };
    std::array<Ref<Collider>, 4> found;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::AllLayers, c.query));
        EXPECT_EQ(NameOf(hit), c.expected);
        ASSERT_TRUE(
            Physics::SphereCast(Vector3::zero(), 0.2f, Vector3::forward(), hit, 100, Physics::AllLayers, c.query));
        EXPECT_EQ(NameOf(hit), c.expected);
        // The sphere spans z = 3.4 to 5.6, so it reaches 0.1 past Trigger's back face at 3.5 and
        // 0.1 past Solid's front face at 5.5. The count is 2 with triggers and 1 without.
        int n = Physics::OverlapSphereNonAlloc(Vector3(0, 0, 4.5f), 1.1f, found, Physics::AllLayers, c.query);
        EXPECT_EQ(n, std::string(c.expected) == "Trigger" ? 2 : 1);
    }
}

TEST(PhysicsTest, SphereCastMeasuresHowFarTheSphereTravelsAndSkipsWhatItStartsIn) {
    TestWorld world(OneStepPerFrame());
    MakeBox("Start", Vector3::zero());
    MakeBox("Wall", Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit, 20));
    EXPECT_EQ(NameOf(hit), "Wall");
    // The distance is how far the sphere's centre moves: it stops at 4.5 - 0.5 = 4.0, while the
    // hit point lies on the wall at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    ExpectNear(hit.point, Vector3(0, 0, 4.5f), 1e-2f);
    ExpectNear(hit.normal, Vector3::back(), 1e-2f);
    // Stops 0.1 before the sphere would touch the wall.
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit, 3.9f));
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit, 20, 1 << 8));
}

TEST(PhysicsTest, OverlapsCountCollidersIntoAFixedBuffer) {
    TestWorld world(OneStepPerFrame());
    // One body with three colliders, each counted.
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    // The spheres reach x = 0.8 on either side, inside the query radius of 1.0, so they count
    // along with the body's own box.
    for (float x : {-0.6f, 0.6f}) {
        GameObject* part = GameObject::Create("Part");
        part->GetTransform()->SetParent(body->GetTransform(), false);
        part->GetTransform()->SetLocalPosition(Vector3(x, 0, 0));
        part->AddComponent<SphereCollider>()->SetRadius(0.2f);
    }
    MakeBox("Other", Vector3(10, 0, 0))->GetGameObject()->SetLayer(8);

    std::array<Ref<Collider>, 8> buffer;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 1.0f, buffer), 3);
    EXPECT_EQ(buffer[0]->GetAttachedRigidbody(), body);
    std::array<Ref<Collider>, 1> one;
    // Three colliders qualify, but a buffer of one caps the count at 1.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 1.0f, one), 1);
    // The box ends at y = 0.5 and the query sphere begins at 0.61 - 0.1 = 0.51.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0.61f, 0), 0.1f, buffer), 0);  // just above the root box
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 0.1f, buffer, ~(1 << 8)), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 0.1f, buffer, 1 << 8), 1);
    // The body's three colliders and Other.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 20).size(), 4u);
    // Other's top is at 0.5. From height 0.7 the sphere reaches down to 0.45 and touches; from 0.8
    // it reaches only 0.55.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(10.4f, 0.7f, 0), 0.25f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(10.4f, 0.8f, 0), 0.25f));

    // A long thin box overlaps "Other" only when turned toward it.
    const Vector3 half(3, 0.1f, 0.1f);
    // Unturned, the box spans z = 2.9 to 3.1, while Other ends at 0.5. A quarter turn about the
    // vertical axis lays its long side along z from 0 to 6, across Other.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(10, 0, 3), half, buffer), 0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(10, 0, 3), half, buffer, Quaternion::AngleAxis(90, Vector3::up())),
              1);
}

TEST(PhysicsTest, QueriesAfterAStepSeeWhereBodiesMovedTo) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Runner", Vector3::zero());
    // The expected 2 units are two steps of 0.02 s at a speed of 50.
    body->SetVelocity(Vector3(50, 0, 0));
    world.Step(2);
    EXPECT_NEAR(body->GetPosition().x, 2, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody(), body);
    // Nothing may be found where the body began: its box now covers x from 1.5 to 2.5, and stale
    // bounds would show up here or in the overlap below.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down()));
    std::array<Ref<Collider>, 2> buffer;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(2, 0, 0), 0.1f, buffer), 1);
}
