// Joints and mesh colliders as content files write them.

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Builds small object trees from JSON text and checks what the joint and mesh collider fields turn
// into, both as stored values and as behaviour once the simulation runs. A test passes a list of
// child objects to Build, which wraps them under a root called Yard, and then fetches components
// by path with Get. The world steps the physics and records the log, while the load context
// collects problems found in reading. GoogleTest makes a new fixture for each test, so both start
// fresh there, but several builds within one test share them.
class PhysicsContentTypesTest : public ::testing::Test {
protected:
    // Takes the text of a whole JSON array, brackets included, and splices it in as Yard's
    // children; "[]" would give {"objects": [{"name": "Yard", "children": []}]}. The returned root
    // is Yard, not the Stage object it is parented to.
    GameObject* Build(const std::string& children) {
        GameObject* parent = GameObject::Create("Stage");
        // Construction must be closed again before the root is returned, because the tests step
        // the world straight afterwards.
        world.App().BeginConstruction();
        GameObject* root =
            SceneLoader::BuildTemplate(ParseJson(R"({"objects": [{"name": "Yard", "children": )" + children + "}]}"),
                                       *parent->GetTransform(), context, "Yard");
        world.App().EndConstruction();
        return root;
    }
    // Looks up by object name relative to the given root, so a path leaves out "Yard" itself.
    // Gives null when the path finds nothing; most callers use the result unchecked, so a renamed
    // object in the JSON needs its path changed too.
    template <class T>
    static T* Get(GameObject* root, const std::string& path) {
        Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
    }

    testing::TestWorld world;
    // Problems add up over all builds made with this context, so an ErrorCount of 0 speaks for
    // everything the test has built so far.
    LoadContext context{"scenes/Yard.json"};
};

TEST_F(PhysicsContentTypesTest, JointsReadTheirBodiesFramesLimitsSpringsAndDrives) {
    // Joints refer to the post by its "id" (post), while Get finds it by its "name" (Post). The
    // gate's two anchors meet: it stands at x = 1 with anchor -0.5, and the post at the origin has
    // connected anchor 0.5, so both lie at x = 0.5 and the hinge starts without a gap to pull shut
    // against its break force of 500.
    GameObject* yard = Build(R"([
        {"id": "post", "name": "Post", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]},
        {"name": "Gate", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
            {"type": "HingeJoint", "fields": {"connectedBody": "post", "anchor": [-0.5, 0, 0], "axis": [0, 1, 0],
                "autoConfigureConnectedAnchor": false, "connectedAnchor": [0.5, 0, 0], "enableCollision": true,
                "breakForce": 500, "breakTorque": 250, "useLimits": true, "limits": {"min": -90, "max": 45, "bounciness": 0.2},
                "useSpring": true, "spring": {"spring": 10, "damper": 2, "targetPosition": 30},
                "useMotor": false, "motor": {"targetVelocity": 90, "force": 5}}}]},
        {"name": "Arm", "components": [{"type": "Rigidbody"}, {"type": "CharacterJoint", "fields": {"connectedBody": "post",
            "swingAxis": [0, 0, 1], "lowTwistLimit": {"limit": -30}, "highTwistLimit": {"limit": 60, "bounciness": 0.5},
            "swing1Limit": {"limit": 45}, "swing2Limit": {"limit": 20, "contactDistance": 0.1}}}]},
        {"name": "Cart", "components": [{"type": "Rigidbody"}, {"type": "ConfigurableJoint", "fields": {"connectedBody": "post",
            "secondaryAxis": [0, 0, 1], "xMotion": "Limited", "yMotion": "Locked", "zMotion": "Free",
            "angularXMotion": "Locked", "angularYMotion": "Limited", "angularZMotion": "Free",
            "linearLimit": {"limit": 0.5}, "angularYLimit": {"limit": 30}, "xDrive": {"positionSpring": 50, "positionDamper": 5},
            "angularYZDrive": {"positionSpring": 8}, "targetPosition": [0.2, 0, 0], "targetAngles": [0, 10, 0]}}]},
        {"name": "Crate", "components": [{"type": "Rigidbody"}, {"type": "FixedJoint", "fields": {"connectedBody": "post"}}]}])");
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* post = Get<Rigidbody>(yard, "Post");

    auto* hinge = Get<HingeJoint>(yard, "Gate");
    EXPECT_EQ(hinge->GetConnectedBody(), post);
    EXPECT_EQ(hinge->GetAnchor(), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(hinge->GetAxis(), Vector3(0, 1, 0));
    EXPECT_FALSE(hinge->GetAutoConfigureConnectedAnchor());
    EXPECT_EQ(hinge->GetConnectedAnchor(), Vector3(0.5f, 0, 0));
    EXPECT_TRUE(hinge->GetEnableCollision());
    EXPECT_FLOAT_EQ(hinge->GetBreakForce(), 500);
    EXPECT_FLOAT_EQ(hinge->GetBreakTorque(), 250);
    EXPECT_TRUE(hinge->GetUseLimits());
    EXPECT_FLOAT_EQ(hinge->GetLimits().min, -90);
    EXPECT_FLOAT_EQ(hinge->GetLimits().max, 45);
    EXPECT_FLOAT_EQ(hinge->GetLimits().bounciness, 0.2f);
    EXPECT_TRUE(hinge->GetUseSpring());
    EXPECT_FLOAT_EQ(hinge->GetSpring().targetPosition, 30);
    EXPECT_FLOAT_EQ(hinge->GetMotor().targetVelocity, 90);

    // The low twist limit is legitimately negative here, whereas a swing limit has to lie within 0
    // to 180.
    auto* arm = Get<CharacterJoint>(yard, "Arm");
    EXPECT_EQ(arm->GetSwingAxis(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(arm->GetLowTwistLimit().limit, -30);
    EXPECT_FLOAT_EQ(arm->GetHighTwistLimit().bounciness, 0.5f);
    EXPECT_FLOAT_EQ(arm->GetSwing1Limit().limit, 45);
    EXPECT_FLOAT_EQ(arm->GetSwing2Limit().contactDistance, 0.1f);

    // Motions are written as enumerator names. Each limit accompanies a Limited motion: x with the
    // linear limit 0.5, angular y with 30 degrees.
    auto* cart = Get<ConfigurableJoint>(yard, "Cart");
    EXPECT_EQ(cart->GetSecondaryAxis(), Vector3(0, 0, 1));
    EXPECT_EQ(cart->GetXMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(cart->GetYMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(cart->GetAngularYMotion(), ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(cart->GetLinearLimit().limit, 0.5f);
    EXPECT_FLOAT_EQ(cart->GetAngularYLimit().limit, 30);
    EXPECT_FLOAT_EQ(cart->GetXDrive().positionSpring, 50);
    EXPECT_FLOAT_EQ(cart->GetAngularYZDrive().positionSpring, 8);
    EXPECT_EQ(cart->GetTargetAngles(), Vector3(0, 10, 0));

    EXPECT_EQ(Get<FixedJoint>(yard, "Crate")->GetConnectedBody(), post);
    // Matching getters only show that the values were stored; a few steps let the solver act on
    // the joints, which must still hold afterwards.
    world.Step(3);
    EXPECT_TRUE(Get<FixedJoint>(yard, "Crate")->IsConnected());
    EXPECT_TRUE(hinge->IsConnected());
}

TEST_F(PhysicsContentTypesTest, ALimitOutOfItsRangeIsLoggedAndTheJointKeepsItsOwn) {
    // One bad field: the component type, the field name, its value as raw JSON text, and the
    // message expected after the location prefix.
    struct Case {
        const char* type;
        const char* field;
        const char* value;
        const char* logged;
    };
    // The rows separate the rules: 40 to 10 lies within -180 to 180 but is reversed, a limit of
    // -20 is fine for a low twist so only its bounciness is reported, and 120 would pass as a
    // swing limit but not as an angular y limit.
    const Case cases[] = {
        {"HingeJoint", "limits", R"({"min": -200, "max": 10})",
         "the limits -200 to 10 are not a range within -180 to 180"},
        {"HingeJoint", "limits", R"({"min": 40, "max": 10})", "the limits 40 to 10 are not a range"},
        {"CharacterJoint", "swing1Limit", R"({"limit": -5})", "the limit -5 is outside 0 to 180"},
        {"CharacterJoint", "lowTwistLimit", R"({"limit": -20, "bounciness": 2})", "the bounciness 2 is outside 0 to 1"},
        {"ConfigurableJoint", "angularYLimit", R"({"limit": 120})", "the limit 120 is outside 0 to 90"},
        {"ConfigurableJoint", "linearLimit", R"({"limit": -1})", "the limit -1 is negative"},
        {"FixedJoint", "breakForce", "-10", "a break force or torque of -10 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.field);
        // HingeJoint "limits" appears twice, so the log is emptied to make each count belong to
        // its own row.
        world.ClearLog();
        GameObject* yard = Build(std::string(R"([{"name": "Joint", "components": [{"type": "Rigidbody"}, {"type": ")") +
                                 c.type + R"(", "fields": {")" + c.field + "\": " + c.value + "}}]}]");
        // A bad field must not stop the object from being built.
        ASSERT_NE(yard, nullptr);
        // For the last row the full line is: object 'Yard/Joint', component 'FixedJoint': field
        // 'breakForce': a break force or torque of -10 is negative.
        EXPECT_EQ(world.LogCount(std::string("object 'Yard/Joint', component '") + c.type + "': field '" + c.field +
                                 "': " + c.logged),
                  1);
    }
    // The joints keep the limits they had.
    const CharacterJoint defaults;
    GameObject* yard = Build(R"([{"name": "Arm", "components": [{"type": "Rigidbody"},
        {"type": "CharacterJoint", "fields": {"swing1Limit": {"limit": 500}}}]}])");
    // Compared with a default-constructed joint instead of a literal, so the test survives a
    // change of the default.
    EXPECT_FLOAT_EQ(Get<CharacterJoint>(yard, "Arm")->GetSwing1Limit().limit, defaults.GetSwing1Limit().limit);
}

TEST_F(PhysicsContentTypesTest, MeshCollidersTakeABuiltInShapeAndStopWhatFalls) {
    GameObject* yard = Build(R"([
        {"name": "Floor", "transform": {"scale": [10, 1, 10]}, "components": [{"type": "MeshCollider", "fields": {"sharedMesh": "Cube"}}]},
        {"name": "Rock", "transform": {"position": [0, 3, 0]}, "components": [{"type": "Rigidbody"},
            {"type": "MeshCollider", "fields": {"sharedMesh": "Sphere", "convex": true, "friction": 0.5}}]}])");
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* floor = Get<MeshCollider>(yard, "Floor");
    // A cube has 6 faces with 4 vertices each, 24 in all; 2 triangles per face at 3 indices make
    // 36, so GetTriangles counts indices, not triangles.
    EXPECT_EQ(floor->GetVertices().size(), 24u);
    EXPECT_EQ(floor->GetTriangles().size(), 36u);
    EXPECT_FALSE(floor->IsConvex());
    EXPECT_TRUE(Get<MeshCollider>(yard, "Rock")->IsConvex());
    EXPECT_FLOAT_EQ(Get<MeshCollider>(yard, "Rock")->GetFriction(), 0.5f);
    // The rock's underside starts at 2.5 and the floor's top is at 0.5; falling 2 units takes
    // about 0.64 seconds, which leaves time to settle.
    world.StepSeconds(2);
    const float y = yard->GetTransform()->Find("Rock")->GetPosition().y;
    // The floor's top at 0.5 plus the sphere's radius of 0.5 puts the centre at 1.
    EXPECT_NEAR(y, 1.0f, 0.1f) << "the rock rests on the floor's top face";
}

TEST_F(PhysicsContentTypesTest, ACopiedLimbHangsFromTheCopiedBodyAndAJointOutsideKeepsItsBody) {
    // A hanging arm: the upper arm joined to the shoulder, the forearm (its child) to the upper arm, and a rope
    // from the forearm's hand to the post, which stays outside what is copied.
    GameObject* yard = Build(R"([
        {"id": "post", "name": "Post", "transform": {"position": [5, 5, 0]}, "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]},
        {"name": "Arm", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}], "children": [
            {"id": "upper", "name": "Upper", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}], "children": [
                {"name": "Fore", "transform": {"position": [0, -1, 0]}, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
                    {"type": "CharacterJoint", "fields": {"connectedBody": "upper", "anchor": [0, 0.5, 0]}}]}]}]},
        {"name": "Rope", "components": [{"type": "Rigidbody"}, {"type": "FixedJoint", "fields": {"connectedBody": "post"}}]}])");
    ASSERT_NE(yard, nullptr);
    GameObject* original = yard->GetTransform()->Find("Arm")->GetGameObject();
    GameObject* copy = GameObject::Instantiate(*original, yard->GetTransform());
    // Moving the copy 10 units aside makes a joint still tied to the original upper arm show up as
    // a large pull in the distance check below.
    copy->GetTransform()->SetPosition({10, 0, 0});
    // Only the rope is copied, so its joint refers to a body outside the copy and must go on
    // naming the original post.
    GameObject* rope = GameObject::Instantiate(*yard->GetTransform()->Find("Rope")->GetGameObject());

    Transform* upper = copy->GetTransform()->Find("Upper");
    Transform* fore = upper->Find("Fore");
    ASSERT_TRUE(upper && fore);
    // Two unjoined bodies falling side by side would also keep their distance, so the connected
    // body is compared directly as well.
    EXPECT_EQ(fore->GetGameObject()->GetComponent<CharacterJoint>()->GetConnectedBody(),
              upper->GetGameObject()->GetComponent<Rigidbody>());
    EXPECT_EQ(rope->GetComponent<FixedJoint>()->GetConnectedBody(), Get<Rigidbody>(yard, "Post"));

    world.StepSeconds(1);
    // The upper arm starts at -0.5 and one second of free fall takes it 4.905 lower, to about
    // -5.4; the tolerance absorbs the error of integrating in steps.
    EXPECT_NEAR(upper->GetPosition().y, -0.5f - 0.5f * 9.81f, 0.3f) << "the upper arm falls freely, with its forearm";
    EXPECT_NEAR(Vector3::Distance(fore->GetPosition(), upper->GetPosition()), 1.0f, 0.05f)
        << "the copied forearm hangs from the copied upper arm, not from the one it was copied from";
}

}  // namespace
}  // namespace engine
