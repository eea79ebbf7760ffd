// Trigger and collision callbacks: counts per collider, kinematic and static cases, pairs dropped when a collider
// leaves, the contact normal's sign, and the layer matrix.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/physics/PhysicsTestHelpers.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using engine::testing::ContactProbe;
using engine::testing::MakeBody;
using engine::testing::MakeBox;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

namespace {

ContactProbe* ProbeOn(Component* c) {
    return c->GetGameObject()->AddComponent<ContactProbe>();
}

BoxCollider* MakeTrigger(const std::string& name, const Vector3& position, const Vector3& size) {
    BoxCollider* box = MakeBox(name, position, size);
    box->SetIsTrigger(true);
    return box;
}

// A body of three small boxes on child objects ("Part0".."Part2"), side by side along X.
Rigidbody* MakeThreePartBody(const Vector3& position) {
    GameObject* root = GameObject::Create("Bike");
    root->GetTransform()->SetPosition(position);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i));
        part->GetTransform()->SetParent(root->GetTransform(), false);
        part->GetTransform()->SetLocalPosition(Vector3(float(i - 1) * 0.6f, 0, 0));
        part->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    }
    return body;
}

struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad trigger handler"); }
};

}  // namespace

TEST(ContactTrackerTest, TriggersCountEnterAndExitPerColliderOfABody) {
    TestWorld world(OneStepPerFrame());
    ContactProbe* gate = ProbeOn(MakeTrigger("Gate", Vector3::zero(), Vector3(1, 4, 4)));
    Rigidbody* bike = MakeThreePartBody(Vector3(-5, 0, 0));
    ContactProbe* bikeProbe = ProbeOn(bike);
    ContactProbe* partProbe = GameObject::Find("Part1")->AddComponent<ContactProbe>();
    bike->SetVelocity(Vector3(10, 0, 0));
    world.StepSeconds(1.2);
    ASSERT_GT(bike->GetPosition().x, 5);

    EXPECT_EQ(gate->Count("TriggerEnter"), 3);
    EXPECT_EQ(gate->Count("TriggerExit"), 3);
    for (const char* part : {"Part0", "Part1", "Part2"}) {
        EXPECT_EQ(gate->Count("TriggerEnter", part), 1) << part;
        EXPECT_EQ(gate->Count("TriggerExit", part), 1) << part;
    }
    // The body's object hears about every part; a part's object only about its own.
    EXPECT_EQ(bikeProbe->Count("TriggerEnter", "Gate"), 3);
    EXPECT_EQ(bikeProbe->Count("TriggerExit", "Gate"), 3);
    EXPECT_EQ(partProbe->Count("TriggerEnter", "Gate"), 1);
    EXPECT_EQ(partProbe->Count("TriggerExit", "Gate"), 1);
    EXPECT_GT(gate->Count("TriggerStay"), 0);
    EXPECT_EQ(gate->Count("CollisionEnter"), 0);
}

TEST(ContactTrackerTest, KinematicBodiesAndTriggersOnThemReportTriggerEvents) {
    TestWorld world(OneStepPerFrame());
    ContactProbe* gate = ProbeOn(MakeTrigger("StaticGate", Vector3(0, 0, 0), Vector3(2, 2, 2)));
    // A kinematic body moved by its transform, as the bar grab and tube rides do.
    Rigidbody* carried = MakeBody("Carried", Vector3(-4, 0, 0));
    carried->SetIsKinematic(true);
    // A kinematic body carrying a trigger on a child, and a second kinematic body for it to meet.
    Rigidbody* kicker = MakeBody("Kicker", Vector3(0, 10, 0));
    kicker->SetIsKinematic(true);
    GameObject* zone = GameObject::Create("KickZone");
    zone->GetTransform()->SetParent(kicker->GetTransform(), false);
    zone->GetTransform()->SetLocalPosition(Vector3(0, 0, 2));
    auto* kickZone = zone->AddComponent<BoxCollider>();
    kickZone->SetIsTrigger(true);
    ContactProbe* kickProbe = ProbeOn(kickZone);
    Rigidbody* target = MakeBody("Target", Vector3(0, 10, 6));
    target->SetIsKinematic(true);
    // A static collider put into the static trigger never reports.
    BoxCollider* wall = MakeBox("Wall", Vector3(0, -10, 0));

    for (int i = 0; i < 40; ++i) {
        carried->GetTransform()->SetPosition(Vector3(-4 + 0.2f * float(i), 0, 0));
        kicker->GetTransform()->SetPosition(Vector3(0, 10, 0.2f * float(i)));
        if (i == 20) wall->GetTransform()->SetPosition(Vector3::zero());
        world.Step();
    }
    EXPECT_EQ(gate->Count("TriggerEnter", "Carried"), 1);
    EXPECT_EQ(gate->Count("TriggerExit", "Carried"), 1);
    EXPECT_EQ(gate->Count("TriggerEnter", "Wall"), 0);
    EXPECT_EQ(kickProbe->Count("TriggerEnter", "Target"), 1);
    EXPECT_EQ(kickProbe->Count("TriggerExit", "Target"), 1);
    // The trigger rides along with its body; it never meets the body's own collider.
    EXPECT_EQ(kickProbe->Count("TriggerEnter", "Kicker"), 0);
}

namespace {

// A body sitting inside a trigger; the action is applied after the first enter.
struct DropCase {
    const char* name;
    std::function<void(BoxCollider& trigger, Rigidbody& body)> act;
    int gateEnters, gateExits;  // counted on the trigger's object
    int bodyEnters, bodyExits;  // counted on the body's object
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

}  // namespace

TEST_P(DropTest, LeavingTheWorldDropsPairsWithoutExits) {
    const DropCase& c = GetParam();
    TestWorld world(OneStepPerFrame());
    BoxCollider* gate = MakeTrigger("Gate", Vector3::zero(), Vector3(4, 4, 4));
    ContactProbe* gateProbe = ProbeOn(gate);
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    ContactProbe* bodyProbe = ProbeOn(body);
    Ref<ContactProbe> bodyRef(bodyProbe);
    world.Step();
    ASSERT_EQ(gateProbe->Count("TriggerEnter"), 1);
    c.act(*gate, *body);
    world.Step(3);
    EXPECT_EQ(gateProbe->Count("TriggerEnter"), c.gateEnters);
    EXPECT_EQ(gateProbe->Count("TriggerExit"), c.gateExits);
    if (ContactProbe* probe = bodyRef.Get()) {
        EXPECT_EQ(probe->Count("TriggerEnter"), c.bodyEnters);
        EXPECT_EQ(probe->Count("TriggerExit"), c.bodyExits);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(
        DropCase{"DisableCollider",
                 [](BoxCollider&, Rigidbody& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); }, 1, 0, 1, 0},
        DropCase{"DeactivateObject", [](BoxCollider&, Rigidbody& b) { b.GetGameObject()->SetActive(false); }, 1, 0, 1,
                 0},
        DropCase{"DestroyObject", [](BoxCollider&, Rigidbody& b) { Object::Destroy(b.GetGameObject()); }, 1, 0, 0, 0},
        DropCase{"DisableTrigger", [](BoxCollider& g, Rigidbody&) { g.SetEnabled(false); }, 1, 0, 1, 0},
        DropCase{"ReenableInside",
                 [](BoxCollider&, Rigidbody& b) {
                     b.GetComponent<BoxCollider>()->SetEnabled(false);
                     b.GetComponent<BoxCollider>()->SetEnabled(true);
                 },
                 2, 0, 2, 0},
        DropCase{"ReactivateInside",
                 [](BoxCollider&, Rigidbody& b) {
                     b.GetGameObject()->SetActive(false);
                     b.GetGameObject()->SetActive(true);
                 },
                 2, 0, 2, 0},
        DropCase{"TeleportTransformOut",
                 [](BoxCollider&, Rigidbody& b) { b.GetTransform()->SetPosition(Vector3(20, 0, 0)); }, 1, 1, 1, 1},
        DropCase{"TeleportBodyOut", [](BoxCollider&, Rigidbody& b) { b.SetPosition(Vector3(0, 20, 0)); }, 1, 1, 1, 1},
        DropCase{"MoveTriggerAway",
                 [](BoxCollider& g, Rigidbody&) { g.GetTransform()->SetPosition(Vector3(0, 0, 30)); }, 1, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactTrackerTest, ContactNormalsPointFromTheOtherColliderTowardTheReceiver) {
    TestWorld world(OneStepPerFrame());
    ContactProbe* ground = ProbeOn(MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20)));
    Rigidbody* crate = MakeBody("Crate", Vector3(0, 2, 0), true);
    ContactProbe* crateProbe = ProbeOn(crate);
    world.StepSeconds(1);
    const ContactProbe::Entry* onCrate = crateProbe->Last("CollisionEnter");
    const ContactProbe::Entry* onGround = ground->Last("CollisionEnter");
    ASSERT_TRUE(onCrate && onGround);
    EXPECT_EQ(onCrate->other, "Ground");
    EXPECT_GT(onCrate->contacts, 0);
    EXPECT_NEAR(onCrate->normal.y, 1, 1e-3f);
    EXPECT_NEAR(onGround->normal.y, -1, 1e-3f);
    // The crate was falling: the ground comes up at it, it goes down into the ground.
    EXPECT_GT(onCrate->relativeVelocity.y, 1);
    EXPECT_LT(onGround->relativeVelocity.y, -1);
    EXPECT_EQ(crateProbe->Count("CollisionEnter"), 1);
    EXPECT_GT(crateProbe->Count("CollisionStay"), 10);

    // A pusher moving into a body pushes it along minus its own normal.
    Rigidbody* pusher = MakeBody("Pusher", Vector3(-3, 0.5f, 0));
    pusher->SetIsKinematic(true);
    ContactProbe* pusherProbe = ProbeOn(pusher);
    for (int i = 0; i < 30 && !pusherProbe->Last("CollisionEnter"); ++i) {
        pusher->MovePosition(pusher->GetPosition() + Vector3(0.1f, 0, 0));
        world.Step();
    }
    const ContactProbe::Entry* push = pusherProbe->Last("CollisionEnter");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->other, "Crate");
    EXPECT_NEAR(push->normal.x, -1, 1e-2f);

    // Lifting the crate off ends the contact with an exit that has no points.
    crate->SetPosition(Vector3(0, 10, 0));
    world.Step(2);
    const ContactProbe::Entry* exit = crateProbe->Last("CollisionExit");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->contacts, 0);
    EXPECT_EQ(ground->Count("CollisionExit", "Crate"), 1);
}

TEST(ContactTrackerTest, TheLayerMatrixDecidesWhatMeetsAndLayerChangesActAtTheNextStep) {
    TestWorld world(OneStepPerFrame());
    const int ghost = 9, obstacle = 12;
    PhysicsWorld::Get().IgnoreLayerCollision(ghost, obstacle);
    EXPECT_TRUE(PhysicsWorld::Get().GetIgnoreLayerCollision(obstacle, ghost));

    BoxCollider* floor = MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    floor->GetGameObject()->SetLayer(obstacle);
    ContactProbe* floorProbe = ProbeOn(floor);
    Rigidbody* ghosted = MakeBody("Ghosted", Vector3(-3, 1, 0), true);
    ghosted->GetGameObject()->SetLayer(ghost);
    Rigidbody* solid = MakeBody("Solid", Vector3(3, 1, 0), true);
    world.StepSeconds(1);
    EXPECT_LT(ghosted->GetPosition().y, -1);
    EXPECT_NEAR(solid->GetPosition().y, 0.5f, 0.02f);
    EXPECT_EQ(floorProbe->Count("CollisionEnter", "Ghosted"), 0);
    EXPECT_EQ(floorProbe->Count("CollisionEnter", "Solid"), 1);

    // Turning the resting body into a ghost drops it through, with an exit.
    solid->GetGameObject()->SetLayer(ghost);
    world.StepSeconds(1);
    EXPECT_LT(solid->GetPosition().y, -1);
    EXPECT_EQ(floorProbe->Count("CollisionExit", "Solid"), 1);

    // Triggers follow the matrix the same way, in both directions of a change.
    ContactProbe* zone = ProbeOn(MakeTrigger("Zone", Vector3(0, 20, 0), Vector3(4, 4, 4)));
    zone->GetGameObject()->SetLayer(obstacle);
    Rigidbody* rider = MakeBody("Rider", Vector3(0, 20, 0));
    world.Step();
    EXPECT_EQ(zone->Count("TriggerEnter", "Rider"), 1);
    rider->GetGameObject()->SetLayer(ghost);
    world.Step();
    EXPECT_EQ(zone->Count("TriggerExit", "Rider"), 1);
    rider->GetGameObject()->SetLayer(0);
    world.Step();
    EXPECT_EQ(zone->Count("TriggerEnter", "Rider"), 2);
    PhysicsWorld::Get().IgnoreLayerCollision(0, obstacle);
    world.Step();
    EXPECT_EQ(zone->Count("TriggerExit", "Rider"), 2);
}

TEST(ContactTrackerTest, CollidersOfOneBodyOnDifferentLayersMeetWhatTheirOwnLayerMeets) {
    TestWorld world(OneStepPerFrame());
    const int ghost = 9, obstacle = 12;
    PhysicsWorld::Get().IgnoreLayerCollision(ghost, obstacle);
    BoxCollider* floor = MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    floor->GetGameObject()->SetLayer(obstacle);
    ContactProbe* floorProbe = ProbeOn(floor);
    // A wide plate and, hanging below it, a ghost keel that must not hold the body up.
    Rigidbody* body = MakeBody("Plate", Vector3(0, 2, 0), true, Vector3(4, 0.2f, 4));
    GameObject* keel = GameObject::Create("Keel");
    keel->GetTransform()->SetParent(body->GetTransform(), false);
    keel->GetTransform()->SetLocalPosition(Vector3(0, -0.5f, 0));
    keel->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.8f, 0.5f));
    keel->SetLayer(ghost);
    world.StepSeconds(2);
    EXPECT_NEAR(body->GetPosition().y, 0.1f, 0.03f);
    EXPECT_EQ(floorProbe->Count("CollisionEnter", "Keel"), 0);
    EXPECT_EQ(floorProbe->Count("CollisionEnter", "Plate"), 1);
}

TEST(ContactTrackerTest, CallbacksGoToDisabledComponentsTooAndAThrowingOneDoesNotStopTheOthers) {
    TestWorld world(OneStepPerFrame());
    BoxCollider* gate = MakeTrigger("Gate", Vector3::zero(), Vector3(2, 2, 2));
    gate->GetGameObject()->AddComponent<Thrower>();
    ContactProbe* after = ProbeOn(gate);
    ContactProbe* disabled = ProbeOn(gate);
    disabled->SetEnabled(false);
    // One that switches itself on from its own trigger, as the game's dormant volumes do.
    struct Dormant : Component {
        void OnTriggerEnter(Collider&) override { SetEnabled(true); }
    };
    auto* dormant = gate->GetGameObject()->AddComponent<Dormant>();
    dormant->SetEnabled(false);
    MakeBody("Body", Vector3::zero());
    world.Step();
    EXPECT_EQ(after->Count("TriggerEnter"), 1);
    EXPECT_EQ(disabled->Count("TriggerEnter"), 1);
    EXPECT_TRUE(dormant->IsEnabled());
    EXPECT_TRUE(world.LogContains("bad trigger handler"));
}
