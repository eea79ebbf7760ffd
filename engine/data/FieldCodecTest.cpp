/*
 * Exercises the field codecs by parsing short JSON texts, reading them into a value that already
 * holds something, and comparing both the problem text and what is left in the value. The Read
 * helper uses a new reader for each call, so a problem never carries over to the next one. Values
 * do carry over within a test, so many checks depend on the reads above them.
 */
#include "engine/data/FieldCodec.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/data/fixtures/ProbeValues.h"

namespace engine {
namespace {

using fixtures::ProbeMode;
using fixtures::ProbeStats;

Json J(const char* text) {
    return Json::parse(text);
}

// Reads `text` into a value that starts as `initial`; returns the problem (empty when none).
template <class T>
std::string Read(const char* text, T& value) {
    // The bool from ReadField is dropped on purpose: lists and records return true even when an
    // item or member failed, so only the recorded problem tells.
    FieldReader reader;
    ReadField(J(text), value, reader);
    return reader.error;
}

TEST(FieldCodec, ReadsPlainValuesAndRefusesWrongKinds) {
    struct Case {
        const char* json;
        bool ok;
        // For a refused text this is the starting 0, which must survive. 2.5 and 1e12 are numbers
        // but fail the integer conversion: one has a fraction, the other exceeds a 32-bit int.
        int expected;
    } ints[] = {{"7", true, 7},      {"-3", true, -3},   {"12.0", true, 12}, {"2.5", false, 0},
                {"\"7\"", false, 0}, {"true", false, 0}, {"1e12", false, 0}};
    for (const auto& c : ints) {
        int value = 0;
        std::string error = Read(c.json, value);
        EXPECT_EQ(error.empty(), c.ok) << c.json << " -> " << error;
        EXPECT_EQ(value, c.expected) << c.json;
    }
    float f = 1;
    EXPECT_EQ(Read("0.25", f), "");
    EXPECT_FLOAT_EQ(f, 0.25f);
    // 1e300 fits a double but not a float; the range check comes before the assignment, so 0.25
    // stays.
    EXPECT_NE(Read("1e300", f).find("too large"), std::string::npos);
    EXPECT_FLOAT_EQ(f, 0.25f);
    bool b = false;
    EXPECT_EQ(Read("true", b), "");
    EXPECT_TRUE(b);
    EXPECT_EQ(Read("1", b), "expected true or false, found the number 1");
    std::string s = "keep";
    EXPECT_EQ(Read("[1]", s), "expected a text, found a list of 1");
    EXPECT_EQ(s, "keep");
}

TEST(FieldCodec, EnumsReadByNameOrNumber) {
    ProbeMode mode = ProbeMode::Idle;
    EXPECT_EQ(Read("\"Jump\"", mode), "");
    EXPECT_EQ(mode, ProbeMode::Jump);
    EXPECT_EQ(Read("1", mode), "");
    EXPECT_EQ(mode, ProbeMode::Run);
    EXPECT_EQ(Read("\"Fly\"", mode), "\"Fly\" is not a ProbeMode name");
    EXPECT_EQ(mode, ProbeMode::Run);
    EXPECT_EQ(EnumName(ProbeMode::Jump), "Jump");
    // Reading a number does not check it against the enumerators, so a value without a name can
    // occur; it prints as its digits.
    EXPECT_EQ(EnumName(static_cast<ProbeMode>(9)), "9");
}

TEST(FieldCodec, VectorsRotationsAndColoursTakeTheirUsualForms) {
    Vector3 v;
    EXPECT_EQ(Read("[1, 2, 3]", v), "");
    EXPECT_EQ(v, Vector3(1, 2, 3));
    // The codec starts from the current components, so naming only y turns (1, 2, 3) into (1, 5,
    // 3).
    EXPECT_EQ(Read("{\"y\": 5}", v), "");
    EXPECT_EQ(v, Vector3(1, 5, 3));
    EXPECT_EQ(Read("[1, 2]", v), "expected a list of 3 numbers, found a list of 2");
    EXPECT_EQ(Read("{\"q\": 1}", v), "unknown member 'q'");
    EXPECT_EQ(v, Vector3(1, 5, 3));

    Quaternion q;
    EXPECT_EQ(Read("[0, 90, 0]", q), "");
    EXPECT_TRUE(q == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Read("[0, 0, 0, 1]", q), "");
    EXPECT_TRUE(q == Quaternion::identity());
    EXPECT_EQ(Read("{\"euler\": [90, 0, 0]}", q), "");
    EXPECT_TRUE(q == Quaternion::Euler(90, 0, 0));

    struct ColourCase {
        const char* json;
        Color expected;
    } colours[] = {{"\"#FF8000\"", Color(1, 128 / 255.0f, 0, 1)},
                   {"\"#00000080\"", Color(0, 0, 0, 128 / 255.0f)},
                   {"[0.5, 0.25, 1]", Color(0.5f, 0.25f, 1, 1)},
                   {"[0.5, 0.25, 1, 0.5]", Color(0.5f, 0.25f, 1, 0.5f)},
                   {"{\"g\": 1}", Color(0, 1, 0, 0)}};
    for (const auto& c : colours) {
        // Alpha starts at 0 to tell the forms apart: "#FF8000" and three-number lists set it to 1,
        // while {"g": 1} leaves it at 0.
        Color colour(0, 0, 0, 0);
        EXPECT_EQ(Read(c.json, colour), "") << c.json;
        EXPECT_FLOAT_EQ(colour.r, c.expected.r) << c.json;
        EXPECT_FLOAT_EQ(colour.g, c.expected.g) << c.json;
        EXPECT_FLOAT_EQ(colour.b, c.expected.b) << c.json;
        EXPECT_FLOAT_EQ(colour.a, c.expected.a) << c.json;
    }
    Color bad = Color::white();
    EXPECT_NE(Read("\"#GG0000\"", bad).find("is not a colour"), std::string::npos);
    EXPECT_FLOAT_EQ(bad.g, 1.0f);
}

TEST(FieldCodec, CurvesReadTheirKeysAndWrapModes) {
    AnimationCurve curve;
    EXPECT_EQ(Read(R"({"keys": [[0, 0], [1, 2, 0, "Infinity"]], "postWrapMode": "Loop"})", curve), "");
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve[1].value, 2.0f);
    EXPECT_EQ(curve[1].outTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
    // The curves share their keys except for the last out tangent, which must not affect values
    // before that key.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), AnimationCurve({Keyframe(0, 0), Keyframe(1, 2, 0, 0)}).Evaluate(0.5f));

    AnimationCurve list;
    EXPECT_EQ(Read(R"([{"time": 0, "value": 1}, {"time": 2, "value": 3}])", list), "");
    EXPECT_EQ(list.length(), 2);
    EXPECT_NE(Read("[[0]]", list).find("a key [time, value]"), std::string::npos);
    EXPECT_EQ(list.length(), 2);
}

TEST(FieldCodec, ListsAndRecordsKeepWhatReadsAndReportTheFirstProblem) {
    std::vector<int> numbers;
    // The failed item stays in the list as a default 0, so later items keep their positions.
    EXPECT_EQ(Read("[1, \"x\", 3]", numbers), "item 1: expected a whole number, found the text \"x\"");
    EXPECT_EQ(numbers, (std::vector<int>{1, 0, 3}));

    ProbeStats stats;
    // Both 'lives' and 'colour' are wrong; expecting the first means members must be visited in
    // text order, not sorted by name.
    EXPECT_EQ(Read(R"({"speed": 2.5, "lives": "many", "tags": ["a"], "colour": 1})", stats),
              "'lives': expected a whole number, found the text \"many\"");
    EXPECT_FLOAT_EQ(stats.speed, 2.5f);
    EXPECT_EQ(stats.lives, 3);
    EXPECT_EQ(stats.tags, (std::vector<std::string>{"a"}));
    FieldReader reader;
    ReadField(J(R"({"colour": 1})"), stats, reader);
    EXPECT_EQ(reader.error, "ProbeStats has no field 'colour'");
}

TEST(FieldCodec, ReferencesNeedAFile) {
    Ref<GameObject> target;
    EXPECT_EQ(Read("3", target), "local references can only be read from a file");
    // Null is handled before the reader's context is needed, so it succeeds where a local id
    // fails.
    EXPECT_EQ(Read("null", target), "");
    EXPECT_EQ(Read("[3]", target), "expected a local id or an asset reference, found a list of 1");
}

}  // namespace
}  // namespace engine
