// Frame state of keys, axes, buttons and touches, and scripted input.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

// Events fed between steps become visible only after the next Step, which is why every check
// follows one. The world is created first because Input::System() belongs to the running
// application.
TEST(InputTest, KeysAreHeldPressedAndReleasedPerFrame) {
    TestWorld world;
    InputSystem& in = Input::System();
    in.SetKey(KeyCode::W, true);
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // No new event arrives before this step, so the key stays held but its pressed flag lasts one
    // frame only.
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    // A tap shorter than a frame is still seen as pressed and released.
    in.SetKey(KeyCode::Space, true);
    in.SetKey(KeyCode::Space, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Uses a fixed step of 0.1 s so the smoothed values can be worked out by hand: a rate of 3 per
// second moves the axis 0.3 per frame.
TEST(InputTest, AxesSmoothTowardTheKeysAndSnapThroughZero) {
    TestWorld world(TestWorld::FrameStep(0.1));
    InputSystem& in = Input::System();
    in.SetKey(KeyCode::D, true);
    world.Step(2);  // the first poll has no elapsed time, the second moves 3 * 0.1
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Five more steps would add 1.5 to 0.3, so this also checks that the value stops at 1.
    world.Step(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    in.SetKey(KeyCode::D, false);
    in.SetKey(KeyCode::LeftArrow, true);
    world.Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4);  // from 1 straight to 0, then on
    in.SetKey(KeyCode::LeftArrow, false);
    // The first step brings -0.3 back to 0 and the second shows that it rests there instead of
    // overshooting.
    world.Step(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_THROW(Input::GetAxis("Nope"), ArgumentError);
}

// Follows one finger through its whole life; finger id 3 sits at index 0 because GetTouch takes a
// position in the list, not an id.
TEST(InputTest, TouchesGoThroughTheirPhases) {
    TestWorld world;
    InputSystem& in = Input::System();
    in.SetTouch(3, TouchPhase::Began, Vector2(10, 10));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A finger with no event in the frame is still listed, as Stationary.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.SetTouch(3, TouchPhase::Moved, Vector2(15, 12));
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position of the previous frame: 15 - 10 = 5.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
    in.SetTouch(3, TouchPhase::Ended, Vector2(15, 12));
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame, then leaves the list.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The press has to show up both as finger 0 and as an ordinary mouse button, so turning the option
// on does not hide the mouse.
TEST(InputTest, MouseCanActAsTheFirstTouch) {
    TestWorld world;
    InputSystem& in = Input::System();
    in.SetMouseActsAsTouch(true);
    in.SetMousePosition(Vector2(100, 200));
    in.SetMouseButton(0, true);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Mixes events timed by seconds and by frame. The frame 2 event is listed after the one at 0.5 s
// but is due earlier, so it must not wait for its predecessor.
TEST(InputTest, ScriptsPlayTimedEventsInOrder) {
    TestWorld world;
    auto script = InputScript::FromJson(ParseJson(R"({"events":[
        {"time":0.5,"key":"W","down":true},
        {"frame":2,"button":"Jump","down":true},
        {"time":1.0,"axis":"Vertical","value":-1},
        {"time":1.0,"click":"Canvas/Play"},
        {"time":1.5,"quit":true}]})"));
    Input::System().SetScript(std::move(script));
    std::vector<std::string> clicks;
    // Subscribed before any step, since the click is raised while frames run and would otherwise
    // be missed.
    Input::System().onScriptedClick.Add([&](const std::string& path) { clicks.push_back(path); });
    world.Step(2);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    world.StepSeconds(0.5);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    world.StepSeconds(0.5);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(clicks, std::vector<std::string>{"Canvas/Play"});
    EXPECT_FALSE(world.App().IsQuitRequested());
    // The three spans add up to 1.6 s, past the quit time of 1.5 s.
    world.StepSeconds(0.6);
    EXPECT_TRUE(world.App().IsQuitRequested());
}

TEST(InputTest, TypedTextReadsAsTheFramesInputString) {
    TestWorld world;
    InputSystem& in = Input::System();
    // Keys type their characters in press order (shift for capitals) until a window's text events take over.
    in.SetKey(KeyCode::Alpha4, true);
    // The 4 was pressed before shift, so it stays a digit while the B that follows is a capital.
    // Return adds no character to the expected string.
    in.SetKey(KeyCode::LeftShift, true);
    in.SetKey(KeyCode::B, true);
    in.SetKey(KeyCode::Return, true);
    in.AddText("ж");
    world.Step();
    EXPECT_EQ(Input::inputString(), "4Bж");
    world.Step();  // held keys type once
    EXPECT_EQ(Input::inputString(), "");
    // With key typing off, C and the text event together must give a single "c", not two.
    in.SetKeysTypeText(false);
    in.SetKey(KeyCode::C, true);
    in.AddText("c");
    world.Step();
    EXPECT_EQ(Input::inputString(), "c");

    // Three steps have already run, so frame 5 is the second step from here; the first must still
    // read empty.
    Input::System().SetScript(InputScript::FromJson(ParseJson(R"({"events":[{"frame":5,"text":"250"}]})")));
    world.Step();
    EXPECT_EQ(Input::inputString(), "");
    world.Step();
    EXPECT_EQ(Input::inputString(), "250");
    world.Step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_THROW(InputScript::FromJson(ParseJson(R"({"events":[{"time":1,"text":25}]})")), ArgumentError);
}

TEST(InputTest, MalformedScriptsNameTheEvent) {
    // The key is valid, but the entry has neither a time nor a frame.
    EXPECT_THROW(InputScript::FromJson(ParseJson(R"({"events":[{"key":"W"}]})")), ArgumentError);
    try {
        // Entry 0 is well formed, so the message has to name entry 1 and not merely the first one.
        InputScript::FromJson(ParseJson(R"({"events":[{"time":1,"key":"W"},{"time":2,"key":"NoSuchKey"}]})"));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("event 1"), std::string::npos) << e.what();
    }
    // A file that cannot be opened gives an empty result instead of an exception.
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json"));
}
