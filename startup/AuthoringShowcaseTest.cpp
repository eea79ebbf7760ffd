// The "Authoring Showcase" developer scene, opened through the whole start-up as `--scene` opens it: every kind of
// content the engine reads is in it, and each does what it says once the scene runs headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "sdk/platform/WebPlatform.h"
#include "startup/testing/StartupRun.h"

namespace {

using game::testing::StartupRun;

// The name is used both to ask the start-up for this scene and to count its loads, so the two
// cannot drift apart.
constexpr const char* kScene = "Authoring Showcase";

// Starts the game on the showcase; false when it never opened.
bool Open(StartupRun& run, const std::string& device = "desktop") {
    engine::SceneFiles::Install();  // as the app does before it starts the game
    run.Start({{"platform", {{"device", device}}}}, nullptr, kScene);
    // The wait ends as soon as the scene has loaded exactly once. After 1200 steps without that it
    // gives up, and the false it returns fails the caller's assertion instead of hanging the test.
    return run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200);
}

// An object of the showcase by its path ("Rag Doll/Pelvis").
engine::Transform* At(const std::string& path) {
    // Only the first slash matters here: "IK Arm/Shoulder/Elbow/Hand" gives the root "IK Arm", and
    // the rest goes to the transform's own lookup in one piece. A path with no slash gives npos,
    // and the substring is then the whole name.
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    // A bare root name has to return here. With npos, slash + 1 wraps round to 0, and the next
    // line would search for the root's own name below itself.
    if (!root || slash == std::string::npos) return root ? root->GetTransform() : nullptr;
    return root->GetTransform()->Find(path.substr(slash + 1));
}

// Null means either that the object is missing or that it lacks the component. Tests that need to
// tell a failure from a crash assert the pointer before they use it.
template <class T>
T* Component(const std::string& path) {
    engine::Transform* t = At(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

// GoogleTest builds a new fixture for each test, so every TEST_F here runs the start-up from the
// beginning in its own world and can move or recolour things without affecting the next one.
class AuthoringShowcaseTest : public ::testing::Test {
protected:
    // The leading :: is needed because this member hides the free function of the same name. It
    // returns the result rather than asserting, since an ASSERT in a helper would leave only the
    // helper and let the test body go on.
    bool Open() { return ::Open(run); }

    StartupRun run;
};

TEST_F(AuthoringShowcaseTest, LoadsWithNoContentError) {
    ASSERT_TRUE(Open());
    // Two frames run with the scene open before the log is read, so errors raised in its first
    // updates are caught as well as those from loading.
    run.world.Step(2);
    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;
    EXPECT_GT(Component<engine::ParticleSystem>("Checkpoint Burst")->GetParticleCount(), 0);
    EXPECT_FLOAT_EQ(Component<engine::SkinnedMeshRenderer>("Trampoline")->GetBlendShapeWeight(0), 100);
}

TEST_F(AuthoringShowcaseTest, TheHingedBarSwingsDownAboutItsPin) {
    ASSERT_TRUE(Open());
    auto* hinge = Component<engine::HingeJoint>("Swing Bar");
    ASSERT_NE(hinge, nullptr);
    const engine::Vector3 pin = At("Hinge Pin")->GetPosition();
    const float startHeight = At("Swing Bar")->GetPosition().y;
    run.world.StepSeconds(0.5);
    // The absolute value accepts a swing to either side; what counts is that the bar has turned
    // more than 30 degrees in half a second.
    EXPECT_GT(std::fabs(hinge->GetAngle()), 30);
    EXPECT_LT(At("Swing Bar")->GetPosition().y, startHeight - 0.4f);
    // The anchor is given in the bar's own space, so it is taken through the bar's transform to
    // find where the pinned end is now. That point may drift from the pin by less than 0.05 units.
    const engine::Vector3 end = At("Swing Bar")->TransformPoint(hinge->GetAnchor());
    EXPECT_LT(engine::Vector3::Distance(end, pin), 0.05f) << "the bar stays on its pin";
}

TEST_F(AuthoringShowcaseTest, TheDroppedRagDollLandsInOnePiece) {
    ASSERT_TRUE(Open());
    engine::Transform* pelvis = At("Rag Doll/Pelvis");
    engine::Transform* leg = At("Rag Doll/Left Leg");
    ASSERT_TRUE(pelvis && leg);
    // The hip end of a leg is taken as the point half a unit up in the leg's own space. Measuring
    // from there rather than from the leg's centre keeps the distance steady while the leg turns
    // about the hip.
    auto hipGap = [&] { return engine::Vector3::Distance(leg->TransformPoint({0, 0.5f, 0}), pelvis->GetPosition()); };
    // Taken before the fall, as the reference for the checks after landing.
    const float gap = hipGap();
    run.world.StepSeconds(3);
    EXPECT_LT(pelvis->GetPosition().y, 1.2f) << "it fell to the ground";
    EXPECT_NEAR(hipGap(), gap, 0.1f) << "the legs are still on the hips";
    // The right leg is held to the gap measured on the left one, so the scene must place both legs
    // equally far from the pelvis.
    EXPECT_NEAR(
        engine::Vector3::Distance(At("Rag Doll/Right Leg")->TransformPoint({0, 0.5f, 0}), pelvis->GetPosition()), gap,
        0.1f);
}

TEST_F(AuthoringShowcaseTest, TheAnimatorWavesTheArmAndRaisesTheClipsEvent) {
    ASSERT_TRUE(Open());
    auto* animator = Component<engine::Animator>("Waving Arm");
    ASSERT_NE(animator, nullptr);
    int waves = 0;
    // The comparison adds 1 for "OnWave" and 0 for an event of another name, so other events on
    // the clip would not disturb the count.
    animator->onAnimationEvent().Add(
        [&waves](const engine::AnimationEvent& e) { waves += e.functionName == "OnWave"; });
    run.world.StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Wave"));
    EXPECT_GT(At("Waving Arm/Bone")->GetLocalEulerAngles().z, 20);
    run.world.StepSeconds(1);
    // Exactly one event is expected over the 1.3 seconds stepped so far. A clip made shorter, or
    // an event moved within it, can change this number.
    EXPECT_EQ(waves, 1);
}

TEST_F(AuthoringShowcaseTest, TheIKHandReachesItsTargetAndTheHipsSitBetweenTheSeats) {
    ASSERT_TRUE(Open());
    // The hand and the hips are placed by components as the world runs, so frames must pass before
    // their positions are compared.
    run.world.Step(2);
    EXPECT_LT(
        engine::Vector3::Distance(At("IK Arm/Shoulder/Elbow/Hand")->GetPosition(), At("IK Target")->GetPosition()),
        1e-3f);
    const engine::Vector3 between = (At("Seat Front")->GetPosition() + At("Seat Back")->GetPosition()) * 0.5f;
    EXPECT_LT(engine::Vector3::Distance(At("Rider Hips")->GetPosition(), between), 1e-3f);
}

TEST_F(AuthoringShowcaseTest, TheFlagsShareOneGlowingMaterialChangedOnceForBoth) {
    ASSERT_TRUE(Open());
    engine::Material* glow = Component<engine::MeshRenderer>("Glow Flag A")->GetSharedMaterial();
    ASSERT_NE(glow, nullptr);
    // The pointers are compared, not the colours: two equal copies of the material would look
    // alike but fail here.
    EXPECT_EQ(glow, Component<engine::MeshRenderer>("Glow Flag B")->GetSharedMaterial());
    EXPECT_NE(glow->GetColor("_EmissionColor"), engine::Color::black());
    // The colour is set through flag A's material and read back through flag B's renderer, which
    // shows the change only if no copy was made in between.
    glow->SetColor(engine::Color(1, 0, 0));
    EXPECT_EQ(Component<engine::MeshRenderer>("Glow Flag B")->GetSharedMaterial()->GetColor(), engine::Color(1, 0, 0));
    EXPECT_TRUE(Component<engine::MeshRenderer>("Ghost")->GetSharedMaterial()->IsTransparent());
}

// A plain TEST rather than the fixture, because it needs a separate start-up for each device.
TEST(AuthoringShowcaseClickTest, AScriptedClickReachesTheButtonThroughTheBootScenesEventSystem) {
    // The device type is static and outlives the run. Putting it back in a destructor also covers
    // the assertions below that leave the test early.
    struct RestoreDevice {
        ~RestoreDevice() { sdk::WebPlatform::SetDeviceType(sdk::DeviceType::Desktop); }
    } restore;
    for (const char* device : {"desktop", "mobile"}) {
        SCOPED_TRACE(device);
        StartupRun local;
        ASSERT_TRUE(Open(local, device));
        engine::EventSystem* events = engine::EventSystem::current();
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(events->GetGameObject()->GetName(), "EventSystem");
        // The active scene is the showcase, so an event system belonging to another scene must
        // have survived the load.
        EXPECT_NE(events->GetGameObject()->GetScene(), &engine::SceneManager::GetActiveScene())
            << "the boot scene's, kept across the load";
        // The touch controls need not exist on both devices, so this is checked only when they are
        // found.
        if (engine::GameObject* controls = engine::GameObject::Find("MobileControls")) {
            EXPECT_EQ(controls->GetComponent<engine::EventSystem>(), nullptr) << "the touch controls use the same one";
        }
        auto* button = Component<engine::Button>("Canvas/Press Me");
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        button->onClick.Add([&clicks] { ++clicks; });
        local.world.Step();
        engine::Input::System().onScriptedClick.Invoke("Canvas/Press Me");
        local.world.Step();
        EXPECT_EQ(clicks, 1);

        // A scene that brings its own event system still has one taking input.
        engine::GameObject::Create("Scene Events")->AddComponent<engine::EventSystem>();
        // One more frame lets the second event system take part before the current one is looked
        // up.
        local.world.Step();
        EXPECT_EQ(engine::EventSystem::current(), events);
        engine::Input::System().onScriptedClick.Invoke("Canvas/Press Me");
        local.world.Step();
        // The total goes from 1 to 2. If both event systems handled the click it would be 3, and
        // if the newcomer had silenced the first without working itself it would stay at 1.
        EXPECT_EQ(clicks, 2);
    }
}

}  // namespace
