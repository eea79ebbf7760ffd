// Reading state machines from content.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Run is left out of the inline clips so that it has to come from the resolver. The default is the
// third state, so a fall back to the first would show, and the parameter defaults differ from the
// values an AnimatorParameter starts with.
const char* kMonster = R"({
    "name": "Monster",
    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsGrounded", "type": "bool", "default": true},
                   {"name": "MaxSpeedPercentage", "type": "float", "default": 0.5}, {"name": "Lives", "type": "int", "default": 3}],
    "clips": [{"name": "Jump Attack", "length": 1.4}],
    "states": [{"name": "Run", "clip": "Run", "speedParameter": "MaxSpeedPercentage"},
               {"name": "Jump Attack", "clip": "Jump Attack", "speed": 2}, {"name": "Idle"}],
    "defaultState": "Idle",
    "transitions": [{"to": "Jump Attack", "duration": 0.1, "conditions": [{"parameter": "Attack", "mode": "if"}]},
                    {"from": "Jump Attack", "to": "Run", "exitTime": 1, "duration": 0.2},
                    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Lives", "mode": "less", "threshold": 1}]}]
})";

TEST(AnimatorControllerTest, ReadsParametersStatesAndTransitionsWithClipsInlineOrResolved) {
    int asked = 0;
    auto resolver = [&](const std::string& name) -> std::shared_ptr<const AnimationClip> {
        ++asked;
        // A null for another name would make FromJson throw, so asking for the wrong clip also
        // fails the test.
        if (name != "Run") return nullptr;
        auto clip = std::make_shared<AnimationClip>("Run");
        // Differs from the 1.4 of the inline clip, so the lengths checked below show which clip
        // each state got.
        clip->SetLength(0.8f);
        return clip;
    };
    AnimatorController c = AnimatorController::FromJson(ParseJson(kMonster), resolver);
    EXPECT_EQ(asked, 1);  // the inline clip is not asked for
    ASSERT_EQ(c.GetParameters().size(), 4u);
    EXPECT_EQ(c.GetParameters()[0].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(c.GetParameters()[1].defaultBool);
    EXPECT_FLOAT_EQ(c.GetParameters()[2].defaultFloat, 0.5f);
    EXPECT_EQ(c.GetParameters()[3].defaultInt, 3);
    ASSERT_EQ(c.GetStates().size(), 3u);
    EXPECT_EQ(c.GetStates()[0].speedParameter, "MaxSpeedPercentage");
    EXPECT_FLOAT_EQ(c.GetStates()[1].speed, 2.0f);
    EXPECT_EQ(c.GetStates()[2].clip, nullptr);
    EXPECT_EQ(c.GetDefaultStateIndex(), 2);
    ASSERT_EQ(c.GetTransitions().size(), 3u);
    EXPECT_TRUE(c.GetTransitions()[0].from.empty());
    // Only the second transition has an exitTime key, and its presence alone sets hasExitTime.
    EXPECT_FALSE(c.GetTransitions()[0].hasExitTime);
    EXPECT_TRUE(c.GetTransitions()[1].hasExitTime);
    EXPECT_EQ(c.GetTransitions()[2].conditions[0].mode, AnimatorConditionMode::Less);
    EXPECT_FLOAT_EQ(c.GetClipLength("Jump Attack"), 1.4f);
    EXPECT_FLOAT_EQ(c.GetClipLength("Run"), 0.8f);
    EXPECT_EQ(c.GetClipLength("Dance"), 0.0f);
}

// Gives FromJson documents with one fault apiece, since the first fault found ends the reading. No
// resolver is passed, so a clip that is not inline cannot be found.
TEST(AnimatorControllerTest, BadContentSaysWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "M", "states": [{"name": "A", "clip": "Nowhere"}]})", "plays the clip 'Nowhere'"},
        {R"({"name": "M", "states": [{"name": "A"}], "transitions": [{"to": "B"}]})",
         "transition to 'B': no such state"},
        {R"({"name": "M", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]})",
         "tests 'X', which is not a parameter"},
        {R"({"name": "M", "parameters": [{"name": "P", "type": "vector"}]})", "parameter 'P' has an unknown type"},
        {R"({"name": "M", "states": [{"name": "A"}], "defaultState": "B"})", "the default state 'B' is not there"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(ParseJson(c.json));
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonError& e) {
            // The first search checks that the message names the controller, the second that it
            // names the fault; matching parts leaves the rest of the wording free.
            EXPECT_NE(std::string(e.what()).find("Animator controller 'M'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
