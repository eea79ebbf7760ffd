// Integer input fields: what can be typed, submit and end-edit, giving up with Escape, and leaving the field.
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// Events append to one log, so a test can check their order as well as their text.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = testing::MakeCanvas();
        events = testing::MakeEventSystem();
        RectTransform* rt = testing::MakeRect("Field", canvas->GetTransform(), {.size = {300, 60}});
        rt->GetGameObject()->AddComponent<Image>();
        field = rt->GetGameObject()->AddComponent<InputField>();
        label = testing::MakeFill("Text", rt)->GetGameObject()->AddComponent<Text>();
        placeholder = testing::MakeFill("Placeholder", rt)->GetGameObject()->AddComponent<Text>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->SetContentType(InputField::ContentType::IntegerNumber);
        field->onSubmit.Add([this](const std::string& t) { log += "submit:" + t + " "; });
        field->onEndEdit.Add([this](const std::string& t) { log += "end:" + t + " "; });
        field->onDeselect.Add([this](const std::string& t) { log += "deselect:" + t + " "; });
        world.Step();
    }
    // Held for one step and released for another, so pressing the same key again counts as a new
    // press.
    void Key(KeyCode key) {
        input.SetKey(key, true);
        world.Step();
        input.SetKey(key, false);
        world.Step();
    }
    // Focus is granted in the field's late update, so a step must pass before it can be checked. A
    // failed ASSERT here leaves just this helper, not the calling test.
    void Activate() {
        field->ActivateInputField();
        world.Step();
        ASSERT_TRUE(field->IsFocused());
    }

    // Declared first so that the world is built before the input system is fetched.
    engine::testing::TestWorld world;
    InputSystem& input = Input::System();
    EventSystem* events = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::string log;
};

TEST_F(InputFieldTest, IntegerFieldsTakeDigitsAndALeadingMinus) {
    Activate();
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), field->GetGameObject());
    // A is not a digit and the second minus no longer meets an empty field, so both are dropped,
    // leaving "-12".
    for (KeyCode k : {KeyCode::Minus, KeyCode::Alpha1, KeyCode::A, KeyCode::Minus, KeyCode::Alpha2})
        Key(k);
    EXPECT_EQ(field->GetText(), "-12");
    EXPECT_EQ(label->GetText(), "-12");
    EXPECT_FALSE(placeholder->IsEnabled());
    Key(KeyCode::Backspace);
    // Backspace left "-1"; 5 and 7 are added and x is skipped without stopping the rest.
    field->TypeText("5x7");
    EXPECT_EQ(field->GetText(), "-157");
    Key(KeyCode::Return);
    EXPECT_EQ(log, "submit:-157 end:-157 ");
    EXPECT_FALSE(field->IsFocused());
    Key(KeyCode::Alpha9);  // not focused: keys are ignored
    EXPECT_EQ(field->GetText(), "-157");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndLeavingEndsTheEdit) {
    field->SetText("40");
    Activate();
    Key(KeyCode::Alpha2);
    Key(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "40");
    // The text was "402" when Escape was pressed; onEndEdit gets the restored "40", and no submit
    // is logged.
    EXPECT_EQ(log, "end:40 ");
    Activate();
    field->SetText("");
    EXPECT_TRUE(placeholder->IsEnabled());
    field->SetCharacterLimit(2);
    // Typing stops at the limit of 2, so "345" is lost.
    field->TypeText("12345");
    EXPECT_EQ(field->GetText(), "12");
    events->SetSelectedGameObject(nullptr);  // pressing elsewhere deselects
    // The log still holds the first edit. Leaving keeps the typed "12", unlike Escape, which would
    // bring back "40".
    EXPECT_EQ(log, "end:40 end:12 deselect:12 ");
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine
