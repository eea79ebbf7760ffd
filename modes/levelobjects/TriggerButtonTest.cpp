/*
 * Builds a button with a cap and two materials, then checks one full press cycle step by step and
 * that a body without a runner does nothing. The first test depends on timing: its waits are
 * derived from the button's own constants, and each group of checks looks at one phase of the
 * press.
 */
#include "modes/levelobjects/TriggerButton.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/testing/TestAssets.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

// Must equal the `_pressedTime` written in the rig's data below, since the waits are computed from
// it.
constexpr float kPressedTime = 1;
constexpr float kCapHeight = 0.3f;

// A button in a volume 10 units wide with its cap as a child, plus a count of how often OnPressed
// ran.
struct ButtonRig {
    ButtonRig() {
        const engine::Material& lit = *engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit);
        // Two separate materials made from the same one: the tests compare pointers, so equal
        // looks do not matter.
        normal = assets.Keep(engine::Material::Create(lit));
        pressed = assets.Keep(engine::Material::Create(lit));
        engine::GameObject* root = rig.MakeVolume("Button", Vector3::zero(), Vector3(10, 2, 2))->GetGameObject();
        engine::GameObject* capObject = engine::GameObject::Create("Cap");
        capObject->GetTransform()->SetParent(root->GetTransform(), false);
        capObject->GetTransform()->SetLocalPosition(Vector3(0, kCapHeight, 0));
        cap = capObject->AddComponent<engine::MeshRenderer>();
        cap->SetSharedMaterial(normal);
        // The numbers in the data are ids, resolved through the map that follows to the cap and
        // the two materials.
        button = TestComponents::Add<TriggerButton>(
            *root, R"({"_button": 1, "_normalMaterial": 2, "_pressedMaterial": 3, "_pressedTime": 1})",
            {{1, cap}, {2, normal}, {3, pressed}});
        // The listener keeps the address of this rig, so a ButtonRig must stay where it was built
        // and not be copied or moved.
        button->OnPressed.AddListener([this] { ++presses; });
    }
    float CapHeight() const { return cap->GetTransform()->GetLocalPosition().y; }

    RunnerRig rig;
    engine::testing::TestAssets assets;
    engine::Material* normal = nullptr;
    engine::Material* pressed = nullptr;
    engine::MeshRenderer* cap = nullptr;
    TriggerButton* button = nullptr;
    int presses = 0;
};

TEST(TriggerButtonTest, ARunnerPressesItOnceUntilTheCapIsBack) {
    ButtonRig b;
    // A bot: the button takes any runner on any layer.
    BikeController* first = b.rig.MakeRunner("First", Vector3(3, 0, 0), RunnerRig::kBotLayer);
    b.rig.Step();
    // The flag and the material change at the contact itself, while OnPressed waits for the cap to
    // reach the bottom.
    EXPECT_TRUE(b.button->IsPressed());
    EXPECT_EQ(b.cap->GetSharedMaterial(), b.pressed);
    EXPECT_EQ(b.presses, 0) << "the cap goes down first";

    b.rig.StepSeconds(TriggerButton::PRESS_MOVE_TIME);
    EXPECT_NEAR(b.CapHeight(), kCapHeight - TriggerButton::PRESS_DEPTH, 1e-4f);
    EXPECT_EQ(b.presses, 1);

    // A runner coming in and the first one leaving and coming back while pressed change nothing.
    b.rig.MakeRunner("Second", Vector3(3, 0, 0.5f));
    RunnerRig::MoveTo(first, Vector3(20, 0, 0));
    b.rig.Step(2);
    RunnerRig::MoveTo(first, Vector3(3, 0, 0));
    // Waits 1 + 0.2 - 0.1 = 1.1 s. With the 0.2 s before, that is 1.3 s plus the two single steps,
    // just short of the 1.4 s a press takes.
    b.rig.StepSeconds(kPressedTime + TriggerButton::PRESS_MOVE_TIME - 0.1f);
    EXPECT_TRUE(b.button->IsPressed());
    EXPECT_EQ(b.presses, 1);

    // The remaining 0.1 s brings the total past 1.4 s, so the cap is up and the release has run.
    b.rig.StepSeconds(0.1f);
    EXPECT_FALSE(b.button->IsPressed());
    EXPECT_NEAR(b.CapHeight(), kCapHeight, 1e-4f);
    EXPECT_EQ(b.cap->GetSharedMaterial(), b.normal);

    // Ready again: the next runner in presses it.
    RunnerRig::MoveTo(first, Vector3(20, 0, 0));
    // The step with the runner outside is needed: a new enter contact arises only after the old
    // one has ended.
    b.rig.Step();
    RunnerRig::MoveTo(first, Vector3(3, 0, 0));
    // The extra 0.02 s leaves room for the contact to be found before the cap's 0.2 s way down
    // begins.
    b.rig.StepSeconds(TriggerButton::PRESS_MOVE_TIME + 0.02f);
    EXPECT_EQ(b.presses, 2);
}

TEST(TriggerButtonTest, ContactsWithoutARunnerDoNotPress) {
    ButtonRig b;
    // It stands where the runners of the other test stand, but its root has no BikeController.
    engine::testing::MakeBody("Ball", Vector3(3, 0, 0));
    b.rig.Step(3);
    EXPECT_FALSE(b.button->IsPressed());
}

}  // namespace
}  // namespace game
