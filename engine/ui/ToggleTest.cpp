// Toggles: clicks flip them, values set in code raise the change or not as asked, and the check mark follows.
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

TEST(ToggleTest, ValueChangesNotifyUnlessToldNotTo) {
    engine::testing::TestWorld world;
    Canvas* canvas = testing::MakeCanvas();
    EventSystem* events = testing::MakeEventSystem();
    RectTransform* rt = testing::MakeRect("Bonus", canvas->GetTransform());
    rt->GetGameObject()->AddComponent<Image>();
    auto* toggle = rt->GetGameObject()->AddComponent<Toggle>();
    auto* check = testing::MakeRect("Check", rt)->GetGameObject()->AddComponent<Image>();
    toggle->SetGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    EXPECT_EQ(check->GetCanvasRendererColor().a, 0);  // off: the mark is hidden at once

    world.Step();
    events->Click(*rt->GetGameObject());
    EXPECT_TRUE(toggle->GetIsOn());
    world.StepSeconds(0.2);
    EXPECT_EQ(check->GetCanvasRendererColor().a, 1);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);  // no change, nothing raised
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));

    toggle->SetInteractable(false);
    events->Click(*rt->GetGameObject());
    EXPECT_TRUE(toggle->GetIsOn());
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetIsOn(false);
    EXPECT_EQ(check->GetCanvasRendererColor().a, 0);  // without a fade the mark goes at once
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace engine
