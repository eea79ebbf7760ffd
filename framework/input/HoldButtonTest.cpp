// Hold buttons report the press that holds them and its release, and never stick.
#include "framework/input/HoldButton.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/input/MobileInput.h"
#include "framework/input/MobileInputComponent.h"

using namespace game;

namespace {

engine::PointerEventData Pointer(int id) {
    engine::PointerEventData data;
    data.pointerId = id;
    return data;
}

class HoldButtonTest : public ::testing::Test {
protected:
    HoldButtonTest() {
        engine::GameObject* object = engine::GameObject::Create("Jump");
        button = object->AddComponent<HoldButton>();
        // As a scene wires the jump button.
        button->onHoldChanged.AddListener(object->AddComponent<MobileInputComponent>(), &MobileInputComponent::SetJump);
    }
    static bool Jumping() { return MobileInput::Instance()->IsJumpButton(); }

    engine::testing::TestWorld world;
    HoldButton* button = nullptr;
};

TEST_F(HoldButtonTest, HeldFromThePressToItsRelease) {
    auto first = Pointer(3);
    auto second = Pointer(4);
    button->OnPointerDown(first);
    EXPECT_TRUE(Jumping());
    button->OnPointerDown(second);
    button->OnPointerUp(second);  // another finger lets go: the first still holds it
    EXPECT_TRUE(Jumping());
    EXPECT_TRUE(button->IsHeld());
    button->OnPointerUp(first);
    EXPECT_FALSE(Jumping());
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(HoldButtonTest, ButtonHiddenWhileHeldIsLetGo) {
    auto finger = Pointer(0);
    button->OnPointerDown(finger);
    button->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Jumping());
    int reports = 0;
    button->onHoldChanged.AddListener([&](bool) { ++reports; });
    button->GetGameObject()->SetActive(true);
    button->OnPointerUp(finger);  // the late release of that press changes nothing
    EXPECT_EQ(reports, 0);
}

}  // namespace
