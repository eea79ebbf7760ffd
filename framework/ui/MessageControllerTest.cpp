// The message fade: in, hold, out; a new message restarts it.
#include "framework/ui/MessageController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"

using namespace game;

namespace {

// A message panel (fade group with a text under it) on frames of 0.05 s.
class MessageControllerTest : public ::testing::Test {
protected:
    // The group sits on the panel and the text on a child, so fading the group fades the text with
    // it. The controller shares the panel's object, to which its sequence is linked.
    MessageControllerTest() {
        engine::RectTransform* panel = engine::RectTransform::CreateObject("Message");
        group = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
        text = engine::RectTransform::CreateObject("Text", panel)->GetGameObject()->AddComponent<engine::Text>();
        controller = panel->GetGameObject()->AddComponent<MessageController>();
        controller->SetElements(text, group);
    }

    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.05)};
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    MessageController* controller = nullptr;
};

}  // namespace

TEST_F(MessageControllerTest, FadesInOverAFifthOfASecondStaysFiveSecondsAndFadesOut) {
    controller->ShowMessage("Result not counted", engine::Color::red());
    // No frame has run yet, so these values come from ShowMessage itself and not from the tween.
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_EQ(text->GetText(), "Result not counted");
    EXPECT_EQ(text->GetColor(), engine::Color::red());

    struct Sample {
        double time;
        float low, high;
    };
    double now = 0;
    // The fade-in ends at 0.2 s, the hold at 5.2 s and the fade-out at 5.4 s. The samples at 0.1
    // and 5.3 s fall halfway through a fade and get wide bounds, which leave room for easing and
    // frame steps; the others expect exactly 1 or 0.
    for (const Sample& s : {Sample{0.1, 0.2f, 0.95f}, Sample{0.25, 1, 1}, Sample{5.15, 1, 1}, Sample{5.3, 0.05f, 0.8f},
                            Sample{5.5, 0, 0}, Sample{7, 0, 0}}) {
        // Sample times count from the start of the message, so only the difference from the
        // previous sample is stepped.
        world.StepSeconds(s.time - now);
        now = s.time;
        EXPECT_GE(group->GetAlpha(), s.low) << "at " << s.time << " s";
        EXPECT_LE(group->GetAlpha(), s.high) << "at " << s.time << " s";
    }
}

TEST_F(MessageControllerTest, ANewMessageWithinTheFadeRestartsFromTransparentWithTheNewText) {
    controller->ShowMessage("first", engine::Color::white());
    world.StepSeconds(3);
    ASSERT_EQ(group->GetAlpha(), 1.0f);

    // At 3 s the first message is in its hold at full alpha, so the drop to 0 can only come from
    // this call.
    controller->ShowMessage("second", engine::Color::green());
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_EQ(text->GetText(), "second");
    EXPECT_EQ(text->GetColor(), engine::Color::green());
    world.StepSeconds(2.5);  // past where the first message would have faded out
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    // This makes 2.5 + 3.2 = 5.7 s since the second message, past the end of its fade at 5.4 s.
    world.StepSeconds(3.2);
    EXPECT_EQ(group->GetAlpha(), 0.0f);
}

TEST_F(MessageControllerTest, WithoutItsElementsItLogsAndShowsNothing) {
    // Only the text is missing; the group stays set, so its alpha can show whether the call
    // changed anything.
    controller->SetElements(nullptr, group);
    controller->ShowMessage("lost", engine::Color::white());
    EXPECT_TRUE(world.LogContains("[MessageController]"));
    // The early return comes before the alpha is set to 0, so the group keeps the full alpha it
    // had.
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}
