// Colliders: shapes and their sizes, world bounds, compounds on bodies, run-time changes, meshes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"

using namespace engine;
using engine::testing::MakeBody;
using engine::testing::MakeBox;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

namespace {

// Uses EXPECT rather than ASSERT, so one failure still reports the other components, each with its
// axis name.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A unit cube's two triangles facing up, as a floor of `size` at height 0.
void MakeFloorMesh(MeshCollider& mesh, float size) {
    const float h = size * 0.5f;
    const Vector3 vertices[] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    // Both triangles are wound so that their edges from corner 0 have an upward cross product: (0,
    // 0, 2h) and (2h, 0, 2h) give (0, 4h², 0).
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh.SetMesh(vertices, triangles);
}

}  // namespace

// Each case builds a collider on an object at (1, 0, 0) and compares its world bounds with values
// worked out by hand.
TEST(ColliderTest, WorldBoundsFollowCentreSizeScaleAndRotation) {
    TestWorld world(OneStepPerFrame());
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
        Vector3 scale;
        Quaternion rotation;
        Vector3 center, extents;
    } cases[] = {
        {"box",
         [](GameObject* go) {
             // The centre is scaled along with the size: (0, 1, 0) at Y scale 2 moves up by 2, and
             // the height of 1 becomes 2, so the Y extent is 1.
             auto* c = go->AddComponent<BoxCollider>();
             c->SetCenter(Vector3(0, 1, 0));
             c->SetSize(Vector3(2, 1, 1));
             return c;
         },
         Vector3(1, 2, 1), Quaternion::identity(), Vector3(1, 2, 0), Vector3(1, 1, 0.5f)},
        {"sphere",
         [](GameObject* go) {
             // A sphere stays round under uneven scale: doubling X alone is expected to widen it
             // on all three axes.
             auto* c = go->AddComponent<SphereCollider>();
             c->SetCenter(Vector3(0, 0, 1));
             return c;
         },
         Vector3(2, 1, 1), Quaternion::identity(), Vector3(1, 0, 1), Vector3(1, 1, 1)},
        {"capsule along X",
         [](GameObject* go) {
             // The height counts the caps, so 3 tip to tip gives an extent of 1.5 along X, not 1.5
             // plus the radius.
             auto* c = go->AddComponent<CapsuleCollider>();
             c->SetHeight(3);
             c->SetDirection(0);
             return c;
         },
         Vector3::one(), Quaternion::identity(), Vector3(1, 0, 0), Vector3(1.5f, 0.5f, 0.5f)},
        {"cylinder along Z turned onto X",
         [](GameObject* go) {
             // The quarter turn about Y carries the cylinder's Z axis onto X, so half the height,
             // 2, shows up as the X extent.
             auto* c = go->AddComponent<CylinderCollider>();
             c->SetRadius(1);
             c->SetHeight(4);
             c->SetDirection(2);
             return c;
         },
         Vector3::one(), Quaternion::AngleAxis(90, Vector3::up()), Vector3(1, 0, 0), Vector3(2, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->GetTransform()->SetPosition(Vector3(1, 0, 0));
        go->GetTransform()->SetRotation(c.rotation);
        go->GetTransform()->SetLocalScale(c.scale);
        Collider* collider = c.make(go);
        Bounds bounds = collider->GetBounds();
        ExpectNear(bounds.center, c.center);
        ExpectNear(bounds.extents, c.extents);
        // Disabling takes the collider out of the world, where GetBounds falls back to a zero size
        // at the object's position.
        collider->SetEnabled(false);
        EXPECT_EQ(collider->GetBounds().size(), Vector3::zero());
        Object::DestroyImmediate(go);
    }
    // Grown bounds take in points a little outside the shape, as level triggers use them.
    Bounds grown = MakeBox("Box", Vector3::zero(), Vector3(2, 2, 2))->GetBounds();
    // The box reaches from -1 to 1. Expand(3) adds to the whole width, so the edge moves to 1 +
    // 1.5 = 2.5, which takes in 2 but not 3; adding 3 on each side would reach 4 and fail the last
    // check.
    EXPECT_FALSE(grown.Contains(Vector3(2, 0, 0)));
    grown.Expand(3);
    EXPECT_TRUE(grown.Contains(Vector3(2, 0, 0)));
    EXPECT_FALSE(grown.Contains(Vector3(3, 0, 0)));
}

// Drops one body of each shape and checks the height at which it comes to rest, which shows the
// simulated shape has the size that was set.
TEST(ColliderTest, ShapesRestOnTheGroundAtTheirOwnSize) {
    TestWorld world(OneStepPerFrame());
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));  // top at y = 0
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        // Height of the object's centre at rest: half the shape's vertical size, as the ground's
        // top is at 0.
        float restHeight;
    } cases[] = {
        {"box", [](GameObject* go) { go->AddComponent<BoxCollider>()->SetSize(Vector3(1, 3, 1)); }, 1.5f},
        {"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(0.25f); }, 0.25f},
        {"capsule lying along Z",
         [](GameObject* go) {
             // Lying on its side, the capsule rests on its radius, so its length of 3 must not
             // matter.
             auto* c = go->AddComponent<CapsuleCollider>();
             c->SetHeight(3);
             c->SetDirection(2);
         },
         0.5f},
        {"cylinder", [](GameObject* go) { go->AddComponent<CylinderCollider>()->SetHeight(1); }, 0.5f},
    };
    std::vector<Rigidbody*> bodies;
    // The bodies stand at x = -9, -3, 3 and 9, far enough apart not to touch and well within the
    // ground, which spans -20 to 20.
    float x = -9;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        go->GetTransform()->SetPosition(Vector3(x, 3, 0));
        c.add(go);
        bodies.push_back(go->AddComponent<Rigidbody>());
        x += 6;
    }
    world.StepSeconds(3);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->GetPosition().y, cases[i].restHeight, 0.02f) << cases[i].name;
}

// Two boxes on child objects must act as one rigid shape, while queries still tell them apart.
TEST(ColliderTest, CollidersOnABodysChildrenMoveWithItAsOneShape) {
    TestWorld world(OneStepPerFrame());
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* root = GameObject::Create("Body");
    root->GetTransform()->SetPosition(Vector3(0, 2, 0));
    auto* body = root->AddComponent<Rigidbody>();
    BoxCollider* parts[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* part = GameObject::Create(i == 0 ? "Left" : "Right");
        part->GetTransform()->SetParent(root->GetTransform(), false);
        part->GetTransform()->SetLocalPosition(Vector3(i == 0 ? -1.0f : 1.0f, 0, 0));
        parts[i] = part->AddComponent<BoxCollider>();
    }
    // The link to the body is there as soon as the collider is added, before any step.
    EXPECT_EQ(parts[0]->GetAttachedRigidbody(), body);
    world.StepSeconds(2);
    EXPECT_NEAR(body->GetPosition().y, 0.5f, 0.02f);
    // The parts lie at equal distances on either side of the root, so the body should land level,
    // within one degree.
    EXPECT_NEAR(Quaternion::Angle(body->GetRotation(), Quaternion::identity()), 0, 1);
    EXPECT_NEAR(parts[1]->GetTransform()->GetPosition().x, 1, 0.02f);

    RaycastHit hit;
    // Each ray comes down over one part. The hit names that part as the collider but the root as
    // the transform, because the body lives there.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider(), parts[1]);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), root->GetTransform());
    ASSERT_TRUE(Physics::Raycast(Vector3(-1, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider(), parts[0]);

    // Without its body the parts stay where they are, as static colliders.
    Object::DestroyImmediate(body);
    EXPECT_EQ(parts[0]->GetAttachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast(Vector3(-1, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider(), parts[0]);
    // With no body left, the hit's transform is the collider's own again.
    EXPECT_EQ(hit.transform(), parts[0]->GetTransform());
}

// Enabling, resizing and deactivating must show in the next raycast without a step; only a moved
// transform waits for one.
TEST(ColliderTest, RunTimeChangesShowInQueriesAtOnce) {
    TestWorld world(OneStepPerFrame());
    BoxCollider* box = MakeBox("Box", Vector3(0, 0, 5));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward()));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward()));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward()));
    // At x = 0.9 the ray passes the unit box, whose side is at 0.5, but meets it once the size of
    // 2 puts the side at 1.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.9f, 0, 0), Vector3::forward()));
    box->SetSize(Vector3(2, 2, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.9f, 0, 0), Vector3::forward(), hit));
    // The near face of the box is now at z = 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4, 1e-3f);

    // A static collider moved by its transform reaches the world with the next step.
    box->GetTransform()->SetPosition(Vector3(0, 0, 8));
    world.Step();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    // The same half size of 1 puts the near face at 8 - 1 = 7.
    EXPECT_NEAR(hit.distance, 7, 1e-3f);
    box->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST(ColliderTest, ReparentingAStaticColliderUnderABodyMakesItPartOfTheBody) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    BoxCollider* loose = MakeBox("Loose", Vector3(3, 0, 0));
    EXPECT_EQ(loose->GetAttachedRigidbody(), nullptr);
    loose->GetTransform()->SetParent(body->GetTransform());
    // The new parent is picked up during a step, so the attachment is checked only after it.
    world.Step();
    EXPECT_EQ(loose->GetAttachedRigidbody(), body);
    body->SetVelocity(Vector3(0, 0, 10));
    world.Step(5);
    // Five steps at speed 10 cover 1.0 with a step of 0.02 s. The bounds must follow the body, as
    // the collider no longer has a static place of its own.
    EXPECT_NEAR(loose->GetBounds().center.z, 1.0f, 1e-3f);
}

// Covers both uses of a mesh: raw triangles as a static floor, and a convex hull on a moving body.
TEST(ColliderTest, MeshCollidersServeAsStaticFloorsAndConvexBodies) {
    TestWorld world(OneStepPerFrame());
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    MakeFloorMesh(*mesh, 20);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 1), Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    // A hit on a triangle mesh also reports which triangle was struck; its index is zero or more.
    EXPECT_GE(hit.triangleIndex, 0);
    ExpectNear(hit.normal, Vector3::up());

    // A convex hull of a unit cube's corners falls onto the mesh and rests on it.
    GameObject* cube = GameObject::Create("Hull");
    cube->GetTransform()->SetPosition(Vector3(0, 2, 0));
    auto* hull = cube->AddComponent<MeshCollider>();
    std::vector<Vector3> corners;
    // The three low bits of i pick the signs of x, y and z, which gives all eight corners: i = 5
    // is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    // The hull needs only the points, so the triangle list stays empty. Convex is set before the
    // Rigidbody is added, so the body starts with a shape that can move.
    hull->SetMesh(corners, {});
    hull->SetConvex(true);
    auto* body = cube->AddComponent<Rigidbody>();
    world.StepSeconds(2);
    EXPECT_NEAR(body->GetPosition().y, 0.5f, 0.03f);

    // The triangles themselves cannot move under forces: left out, with a warning.
    hull->SetConvex(false);
    EXPECT_TRUE(world.LogContains("non-convex MeshCollider"));
}

// Runs three lanes side by side: no friction, full friction, and full bounce. Both surfaces of a
// lane get the same values, since the two combine by product and a zero on either side would
// cancel the other.
TEST(ColliderTest, FrictionAndBouncinessOfBothSurfacesShapeTheContact) {
    TestWorld world(OneStepPerFrame());
    struct Case {
        float friction, bounciness;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}};
    std::vector<Rigidbody*> boxes;
    // Lanes are 10 apart and each ground is 6 deep, so no box touches a neighbour's ground.
    float z = -10;
    for (const Case& c : cases) {
        BoxCollider* ground = MakeBox("Ground", Vector3(0, -0.5f, z), Vector3(40, 1, 6));
        ground->SetFriction(c.friction);
        ground->SetBounciness(c.bounciness);
        // The bounce box starts at 3 to have a fall; the others start resting on the ground at 0.5
        // and are pushed along X.
        Rigidbody* box = MakeBody("Box", Vector3(-10, c.bounciness > 0 ? 3.0f : 0.5f, z), true);
        box->GetComponent<BoxCollider>()->SetFriction(c.friction);
        box->GetComponent<BoxCollider>()->SetBounciness(c.bounciness);
        if (c.bounciness == 0) box->SetVelocity(Vector3(5, 0, 0));
        boxes.push_back(box);
        z += 10;
    }
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        const float vy = boxes[2]->GetVelocity().y;
        // Only a clear upward speed counts as the bounce. Without this gate the starting height of
        // 3 would be taken as the highest point and the check would pass with no bounce at all.
        bounced |= vy > 1;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, boxes[2]->GetPosition().y);
    }
    // Without friction the box slides on; with it it stops; with full bounce it comes back up most of the way.
    EXPECT_GT(boxes[0]->GetPosition().x, -1);  // 5 m/s for 2 s from -10
    // From 5 m/s with a friction of 1 and gravity near 9.8 the box slides about 25 / 19.6 = 1.3 m,
    // to about -8.7.
    EXPECT_LT(boxes[1]->GetPosition().x, -7);
    // The centre falls from 3 to 0.5, so passing 2.0 means it won back more than 1.5 of the 2.5.
    EXPECT_GT(highestAfterBounce, 2.0f);
}
