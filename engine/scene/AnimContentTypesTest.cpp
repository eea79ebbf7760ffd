// Animators, IK chains and multi-parent constraints as content files write them.

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Builds small rigs from JSON written in the tests, steps a test world and checks where the bones
// end up and what was logged. The constructor points the content system at the rig fixtures, from
// which controllers and clips are read. Build puts one object into a template and places it under
// a new "Stage" object. Load errors gather in the fixture's context, so a test can check their
// count after building.
class AnimContentTypesTest : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so the test world already exists when the
    // root is set.
    AnimContentTypesTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures/rigs"); }

    // Takes one object's JSON and adds the wrapper: {"name": "Arm"} becomes {"objects": [{"name":
    // "Arm"}]}.
    GameObject* Build(const std::string& object) {
        GameObject* parent = GameObject::Create("Stage");
        // Must stay paired with EndConstruction below; a return between the two would leave
        // construction open.
        world.App().BeginConstruction();
        GameObject* root = SceneLoader::BuildTemplate(ParseJson(R"({"objects": [)" + object + "]}"),
                                                      *parent->GetTransform(), context, "Rig");
        world.App().EndConstruction();
        return root;
    }
    // The path starts below the root, so "Arm/Shoulder" is right for the rig named Rider and the
    // root's own name is left out.
    static Transform* Find(GameObject* root, const std::string& path) { return root->GetTransform()->Find(path); }

    // Declared before the context, so it is constructed first and destroyed last.
    testing::TestWorld world;
    // This name is the one expected in the logged content errors.
    LoadContext context{"scenes/Rig.json"};
};

TEST_F(AnimContentTypesTest, AnAnimatorPlaysItsControllerFileMovingTheBoneAndRaisingTheClipsEvent) {
    GameObject* arm = Build(R"({"name": "Arm", "components": [{"type": "Animator", "fields": {
        "controller": {"file": "animation/Arm.controller"}, "speed": 1, "updateMode": "Normal"}}],
        "children": [{"name": "Bone"}]})");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* animator = arm->GetComponent<Animator>();
    ASSERT_NE(animator->GetController(), nullptr);
    EXPECT_EQ(animator->GetController()->GetName(), "Arm");
    std::vector<std::string> events;
    // The listener writes to a local by reference, so the world must not be stepped once the test
    // body has ended.
    animator->onAnimationEvent().Add(
        [&events](const AnimationEvent& e) { events.push_back(e.functionName + ":" + e.stringParameter); });
    // Shows the resting state before the trigger, so the later change can be put down to
    // SetTrigger.
    world.Step(2);
    EXPECT_TRUE(animator->IsInState("Rest"));

    // "Raise" is read from Raise.anim beside the controller.
    animator->SetTrigger("Raise");
    world.StepSeconds(0.75);
    EXPECT_TRUE(animator->IsInState("Raise"));
    Transform* bone = Find(arm, "Bone");
    // Lower bounds only: the bone must have clearly turned and risen, without pinning the exact
    // pose at this time.
    EXPECT_GT(bone->GetLocalEulerAngles().z, 45);
    EXPECT_GT(bone->GetLocalPosition().y, 0.25f);
    // Comparing the whole list also proves that the event came once and no other came with it.
    EXPECT_EQ(events, std::vector<std::string>{"OnRaised:halfway"});
}

TEST_F(AnimContentTypesTest, TheIKChainReachesItsTargetAndTheHipsSitBetweenTheirSeats) {
    // Two bones of length 1 reach 2 units from the shoulder at the origin; the grip lies about
    // 1.63 away, so the hand can get there with a bent elbow.
    GameObject* rig = Build(R"({"name": "Rider", "children": [
        {"name": "Arm", "components": [{"type": "TwoBoneIKConstraint", "fields": {"root": "shoulder", "mid": "elbow",
            "tip": "hand", "target": "grip", "hint": "elbowHint", "weight": 1, "hintWeight": 1}}],
         "children": [{"id": "shoulder", "name": "Shoulder", "children": [
             {"id": "elbow", "name": "Elbow", "transform": {"position": [0, 1, 0]}, "children": [
                 {"id": "hand", "name": "Hand", "transform": {"position": [0, 1, 0]}}]}]}]},
        {"id": "grip", "name": "Grip", "transform": {"position": [1.2, 1.1, 0]}},
        {"id": "elbowHint", "name": "Elbow Hint", "transform": {"position": [-1, 1, 0]}},
        {"id": "front", "name": "Seat Front", "transform": {"position": [2, 1, 0]}},
        {"id": "back", "name": "Seat Back", "transform": {"position": [0, 2, 0]}},
        {"name": "Hips", "components": [{"type": "MultiParentConstraint", "fields": {
            "sources": [{"transform": "front", "weight": 1}, {"transform": "back"}], "maintainOffset": false}}]}]})");
    ASSERT_NE(rig, nullptr);
    // The constraint names its objects before the file declares them, so no errors means that
    // forward references work.
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* ik = Find(rig, "Arm")->GetGameObject()->GetComponent<TwoBoneIKConstraint>();
    EXPECT_EQ(ik->GetTip(), Find(rig, "Arm/Shoulder/Elbow/Hand"));
    world.Step(2);
    const Vector3 hand = Find(rig, "Arm/Shoulder/Elbow/Hand")->GetPosition();
    EXPECT_LT(Vector3::Distance(hand, Find(rig, "Grip")->GetPosition()), 1e-3f);
    // The elbow has two mirrored solutions, near x 0.21 and x 0.99. The hint at x -1 selects the
    // first, and 0.5 separates them.
    EXPECT_LT(Find(rig, "Arm/Shoulder/Elbow")->GetPosition().x, 0.5f) << "the elbow bends toward its hint";

    auto* hips = Find(rig, "Hips")->GetGameObject()->GetComponent<MultiParentConstraint>();
    ASSERT_EQ(hips->GetSourceCount(), 2);
    EXPECT_FLOAT_EQ(hips->GetSourceWeight(1), 1) << "a source's weight defaults to 1";
    // Equal weights without an offset give the midpoint: (2, 1, 0) and (0, 2, 0) average to (1,
    // 1.5, 0).
    EXPECT_LT(Vector3::Distance(Find(rig, "Hips")->GetPosition(), Vector3(1, 1.5f, 0)), 1e-4f);
}

TEST_F(AnimContentTypesTest, ABadClipOrADanglingBoneIsLoggedOnceAndTheRestLoads) {
    GameObject* rig = Build(R"({"name": "Broken", "components": [
        {"type": "Animator", "fields": {"controller": {"file": "animation/Broken.controller"}}},
        {"type": "TwoBoneIKConstraint", "fields": {"root": "shoulder", "target": 99, "weight": 0.5}}],
        "children": [{"id": "shoulder", "name": "Shoulder"}]})");
    ASSERT_NE(rig, nullptr);
    // One error from each component: the controller that fails to load and the unused id 99.
    EXPECT_EQ(context.ErrorCount(), 2);
    EXPECT_EQ(world.LogCount("Content error in 'scenes/Rig.json', object 'Broken', component 'Animator': field "
                             "'controller': the file 'animation/Broken.controller' could not be loaded: Animation "
                             "clip 'Wobble'"),
              1);
    EXPECT_EQ(world.LogCount("component 'TwoBoneIKConstraint': field 'target': local id 99 is not used"), 1);
    EXPECT_EQ(rig->GetComponent<Animator>()->GetController(), nullptr);
    auto* ik = rig->GetComponent<TwoBoneIKConstraint>();
    EXPECT_EQ(ik->GetRoot(), Find(rig, "Shoulder"));
    EXPECT_EQ(ik->GetTarget(), nullptr);
    // The weight follows the bad target in the JSON, so reading went on past the failed field.
    EXPECT_FLOAT_EQ(ik->GetWeight(), 0.5f);
    world.Step(2);  // an animator without a controller and an IK chain without a target do nothing
}

}  // namespace
}  // namespace engine
