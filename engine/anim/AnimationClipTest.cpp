// Reading clips from content, and the clip's own timing rules.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Checks how clips are read, how their length is derived and how bad content is refused. The first
// test reads one clip that uses both key forms, a missing path and events listed out of time
// order. The second builds a clip in code and watches its length as parts are added. The third
// runs a table of broken clips and looks at the text of the exception.
TEST(AnimationClipTest, ReadsCurvesEventsAndTimingFromContent) {
    const Json json = ParseJson(R"({
        "name": "Jump Attack", "loop": true,
        "curves": [
            {"path": "Body/Arm", "position": {"y": [[0, 0], [0.6, 0.4, 1, -1], [1.2, 0]]},
             "rotation": {"x": [[0, 0], [1.2, -90]]}},
            {"scale": {"z": [[0, 1], [0.5, 2]]}}
        ],
        "events": [{"time": 0.9, "function": "Land"},
                   {"time": 0.3, "function": "OnAttackHit", "float": 1.5, "int": 2, "string": "left"}]
    })");
    AnimationClip clip = AnimationClip::FromJson(json);
    EXPECT_EQ(clip.GetName(), "Jump Attack");
    EXPECT_TRUE(clip.IsLooping());
    EXPECT_FLOAT_EQ(clip.GetLength(), 1.2f);  // the last key
    // Two curves come from the first entry, position before rotation, and one from the second.
    ASSERT_EQ(clip.GetCurves().size(), 3u);
    const ClipCurve& y = clip.GetCurves()[0];
    EXPECT_EQ(y.path, "Body/Arm");
    EXPECT_EQ(y.property, ClipProperty::PositionY);
    // The four-element key keeps its own tangents, 1 in and -1 out.
    EXPECT_EQ(y.curve[1], Keyframe(0.6f, 0.4f, 1, -1));
    EXPECT_EQ(clip.GetCurves()[1].property, ClipProperty::RotationX);
    EXPECT_EQ(clip.GetCurves()[2].path, "");
    EXPECT_EQ(clip.GetCurves()[2].property, ClipProperty::ScaleZ);
    ASSERT_EQ(clip.GetEvents().size(), 2u);
    const AnimationEvent& hit = clip.GetEvents()[0];  // sorted by time
    EXPECT_EQ(hit.functionName, "OnAttackHit");
    EXPECT_FLOAT_EQ(hit.floatParameter, 1.5f);
    EXPECT_EQ(hit.intParameter, 2);
    EXPECT_EQ(hit.stringParameter, "left");
}

// Each step overrides the one before: the last key at 0.5, then the later event at 0.8, then the
// set length of 2.
TEST(AnimationClipTest, TheLengthIsTheLastKeyOrEventUnlessSet) {
    AnimationClip clip("Wave");
    clip.SetCurve("", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(clip.GetLength(), 0.5f);
    clip.AddEvent({0.8f, "Done"});
    EXPECT_FLOAT_EQ(clip.GetLength(), 0.8f);
    clip.SetLength(2);
    EXPECT_FLOAT_EQ(clip.GetLength(), 2.0f);
    // Setting a curve again replaces it.
    clip.SetCurve("", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 0.25f, 1));
    EXPECT_EQ(clip.GetCurves().size(), 1u);
}

TEST(AnimationClipTest, BadContentNamesTheClipAndTheMember) {
    struct Case {
        const char* json;
        // A part of the expected message, searched for in the whole text.
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "curves": [{"path": "x", "position": {"w": [[0, 1]]}}]})", "position.w is not x, y or z"},
        {R"({"name": "A", "curves": [{"path": "x", "size": {}}]})", "unknown member 'size'"},
        {R"({"name": "A", "curves": [{"path": "x", "scale": {"x": [[0]]}}]})", "scale.x key 0 is not [time, value]"},
        {R"({"name": "A", "curves": [{"rotation": {"y": [[0, "a"]]}}]})", "rotation.y key 0 value is not a number"},
        {R"({"name": "A", "events": [{"time": 1}]})", "event 0 has no function name"},
        {R"({"name": "A", "loop": 1})", "loop is not true or false"},
    };
    for (const Case& c : cases) {
        try {
            // Expected to throw. If it returns, ADD_FAILURE records the case without ending the
            // test, so the remaining rows still run.
            AnimationClip::FromJson(ParseJson(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("Animation clip 'A'"), std::string::npos) << e.what();
            // The rotation row has no path, so its full text reads: Animation clip 'A': curve ''
            // rotation.y key 0 value is not a number.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
