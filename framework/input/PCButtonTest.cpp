// A keyboard shortcut submits its control on each press of its key while its object is shown.
#include "framework/input/PCButton.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "framework/testing/TestFields.h"

using namespace game;

TEST(PCButtonTest, HidesItselfAndOnceShownSubmitsItsControlOnEachKeyPress) {
    engine::testing::TestWorld world;
    auto* play = engine::GameObject::Create("Play")->AddComponent<engine::Button>();
    int clicks = 0;
    play->onClick.Add([&] { ++clicks; });
    engine::GameObject* hint = engine::GameObject::Create("Play key");
    // Hidden before the component is added, so its key and control are set before its first frame.
    hint->SetActive(false);
    auto* shortcut = hint->AddComponent<PCButton>();
    // The control is given by number: the 1 in the JSON stands for the object listed under 1 in
    // the map, the Play button.
    game::testing::SetFields(*shortcut,
                             R"({"_keyCode": )" + std::to_string(int(engine::KeyCode::Space)) + R"(, "_button": 1})",
                             {{1, play}});
    hint->SetActive(true);
    world.Step();
    // Start ran in that frame and hid the object again.
    EXPECT_FALSE(hint->IsActiveSelf());

    engine::InputSystem& keys = engine::Input::System();
    keys.SetKey(engine::KeyCode::Space, true);
    world.Step();
    EXPECT_EQ(clicks, 0);  // hidden: not armed
    keys.SetKey(engine::KeyCode::Space, false);
    world.Step();

    // Start does not run a second time, so from here the object stays shown and its Update polls
    // the key.
    hint->SetActive(true);
    keys.SetKey(engine::KeyCode::Space, true);
    world.Step(3);  // held: one press
    keys.SetKey(engine::KeyCode::Space, false);
    world.Step();
    keys.SetKey(engine::KeyCode::Space, true);
    world.Step();
    // One click comes from the press held for three frames and one from the second press; the
    // press made while hidden added none.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
