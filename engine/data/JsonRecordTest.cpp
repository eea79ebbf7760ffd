/*
 * These tests fix how records declared through the macros are turned into JSON text and read back.
 * Two sample structs, one nested in the other, and a small template cover the field types:
 * numbers, text, an enum, vectors and nested records. One filled sample and its exact text serve
 * the write, read and overwrite tests, so a new field must be added to the struct, the macro list,
 * the sample and the text together. The rest covers number formatting and what happens to members
 * that are absent, of the wrong type or out of range.
 */
#include "engine/data/JsonRecord.h"

#include <bit>
#include <random>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The last value skips to 7, so the expected text shows that the number is written rather than the
// position, which would be 2.
enum class Kind { A, B, C = 7 };

struct Lap {
    int number = 0;
    float seconds = 0.0f;
    // EXPECT_EQ on whole records rests on this memberwise comparison; WorldProgress uses it in
    // turn for best and laps.
    bool operator==(const Lap&) const = default;
};
FW_JSON_RECORD(Lap, number, seconds)

struct WorldProgress {
    int world = 1;
    std::string name;
    std::vector<int> times;
    Kind kind = Kind::A;
    bool done = false;
    double score = 0.0;
    std::int64_t stamp = 0;
    Lap best;
    std::vector<Lap> laps;
    bool operator==(const WorldProgress&) const = default;
};
FW_JSON_RECORD(WorldProgress, world, name, times, kind, done, score, stamp, best, laps)

template <class T>
struct Wrapper {
    std::vector<T> Items;
    // The field list sits inside the template, so one declaration serves each element type used
    // below: int, std::string and Lap.
    FW_JSON_RECORD_FRIEND(Wrapper, Items)
};

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
// change the stamp. The 0.1f must come out as 0.1, not as the digits of its nearest double.
const WorldProgress kFilled{3,         "Gothic \"night\"",       {12, 7}, Kind::C, true, 0.25, 9007199254740993,
                            {2, 0.1f}, {{1, 61.5f}, {2, 59.25f}}};
constexpr const char* kFilledText =
    R"({"world":3,"name":"Gothic \"night\"","times":[12,7],"kind":7,"done":true,"score":0.25,)"
    R"("stamp":9007199254740993,"best":{"number":2,"seconds":0.1},)"
    R"("laps":[{"number":1,"seconds":61.5},{"number":2,"seconds":59.25}]})";

TEST(JsonRecordTest, WritesFieldsCompactlyInDeclarationOrder) {
    EXPECT_EQ(ToJson(kFilled), kFilledText);
    EXPECT_EQ(ToJson(WorldProgress{}), R"({"world":1,"name":"","times":[],"kind":0,"done":false,"score":0.0,"stamp":0,)"
                                       R"("best":{"number":0,"seconds":0.0},"laps":[]})");
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    EXPECT_EQ(FromJson<WorldProgress>(kFilledText), kFilled);
    EXPECT_EQ(FromJson<WorldProgress>(ToJson(WorldProgress{})), WorldProgress{});
}

TEST(JsonRecordTest, TemplateRecordsWriteTheWrapperShape) {
    EXPECT_EQ(ToJson(Wrapper<int>{{1, 2, 3}}), R"({"Items":[1,2,3]})");
    EXPECT_EQ(ToJson(Wrapper<std::string>{}), R"({"Items":[]})");
    EXPECT_EQ(ToJson(Wrapper<Lap>{{{4, 1.5f}}}), R"({"Items":[{"number":4,"seconds":1.5}]})");
    EXPECT_EQ(FromJson<Wrapper<int>>(R"({"Items":[1,2,3]})").Items, (std::vector<int>{1, 2, 3}));
}

TEST(JsonRecordTest, NumbersKeepTheirKindAndRange) {
    struct Case {
        Json value;
        const char* text;
    };
    // The edges are chosen by type. The smallest float needs one digit, 1e-45, to read back, -0.0
    // keeps its sign, and an int8_t must print as a number, not a character. The vector<bool> case
    // covers elements that are proxies rather than real bool references.
    const Case cases[] = {
        {ToJsonValue(0.1f), "0.1"},
        {ToJsonValue(1.0f), "1.0"},
        {ToJsonValue(-0.0f), "-0.0"},
        {ToJsonValue(16777216.0f), "16777216.0"},
        {ToJsonValue(std::numeric_limits<float>::max()), "3.4028235e+38"},
        {ToJsonValue(std::numeric_limits<float>::denorm_min()), "1e-45"},
        {ToJsonValue(0.1), "0.1"},
        {ToJsonValue(1.0 / 3.0), "0.3333333333333333"},
        {ToJsonValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {ToJsonValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {ToJsonValue(std::int8_t{-5}), "-5"},
        {ToJsonValue(false), "false"},
        {ToJsonValue(Kind::B), "1"},
        {ToJsonValue(std::vector<bool>{true, false}), "[true,false]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpJson(c.value), c.text);
}

// Digits of a number's text without sign, exponent, and leading or trailing zeros.
std::size_t SignificantDigits(std::string_view number) {
    std::string digits;
    // Without an 'e', find gives npos and substr takes the whole text. "0.00120" leaves the digits
    // 000120; the first nonzero is at 3 and the last at 4, so the count is 2.
    for (char c : number.substr(0, number.find('e'))) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    const auto first = digits.find_first_not_of('0');
    // For a zero such as "0.0" both searches give npos, and the subtraction below would count 1.
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

TEST(JsonRecordTest, EveryFloatReadsBackBitForBitWithAtMostNineDigits) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than a random range reach both signs, large and tiny exponents and
        // subnormals.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and the infinities have no JSON number to read back.
        if (!std::isfinite(value)) continue;
        const std::string number = DumpJson(ToJsonValue(value));
        float back = 0.0f;
        ASSERT_TRUE(ReadJsonValue(ParseJson(number), back)) << number;
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << number;
        ASSERT_LE(SignificantDigits(number), 9u) << number;
    }
}

// JsonUtility never fails on a member it cannot use: the field keeps what it had.
TEST(JsonRecordTest, MissingOrIllTypedMembersKeepTheDefault) {
    struct Case {
        const char* text;
        WorldProgress expected;
    };
    WorldProgress world4;
    world4.world = 4;
    // An element that cannot be read keeps its slot with the default 0, so later elements do not
    // shift: [1,"x",3] gives 1, 0, 3.
    WorldProgress timesWithHole;
    timesWithHole.times = {1, 0, 3};
    // The 7 is no object and leaves a default Lap; the second lap keeps its good number and loses
    // just the text given for seconds.
    WorldProgress lapsWithHole;
    lapsWithHole.laps = {{}, {5, 0.0f}};
    WorldProgress kindB;
    kindB.kind = Kind::B;
    // 2147483648 is one past the largest int, and 4.0 is taken as 4 while 2.5 is refused. "Best"
    // fails to match best because names are case-sensitive.
    const Case cases[] = {
        {"{}", {}},
        {R"({"world":"3"})", {}},
        {R"({"world":2.5})", {}},
        {R"({"world":2147483648})", {}},
        {R"({"world":null})", {}},
        {R"({"world":4.0})", world4},
        {R"({"name":5})", {}},
        {R"({"name":["x"]})", {}},
        {R"({"times":{"0":1}})", {}},
        {R"({"times":[1,"x",3]})", timesWithHole},
        {R"({"kind":"B"})", {}},
        {R"({"kind":1})", kindB},
        {R"({"done":1})", {}},
        {R"({"score":"0.5"})", {}},
        {R"({"best":[2,0.1]})", {}},
        {R"({"laps":[7,{"number":5,"seconds":"x"}]})", lapsWithHole},
        {R"({"unknown":1,"Best":{"number":9}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FromJson<WorldProgress>(c.text), c.expected);
    }
}

TEST(JsonRecordTest, FloatFieldsTakeIntegersAndRejectWhatDoesNotFit) {
    EXPECT_EQ(FromJson<Lap>(R"({"seconds":3})").seconds, 3.0f);
    // 1e300 is a valid double but beyond the largest float, about 3.4e38, so the field keeps its
    // 0.0f.
    EXPECT_EQ(FromJson<Lap>(R"({"seconds":1e300})").seconds, 0.0f);
    Lap lap;
    EXPECT_FALSE(ReadJsonValue(ParseJson("-1e39"), lap.seconds));
}

TEST(JsonRecordTest, OverwriteKeepsCurrentValuesOfMissingMembers) {
    WorldProgress record = kFilled;
    FromJsonOverwrite(R"({"world":9,"best":{"number":5},"times":[4]})", record);
    WorldProgress expected = kFilled;
    expected.world = 9;
    expected.best.number = 5;  // nested record filled member by member: seconds stays
    expected.times = {4};      // vectors are replaced, not merged
    EXPECT_EQ(record, expected);
}

TEST(JsonRecordTest, MalformedOrNonObjectTextThrows) {
    // The last three texts are well-formed JSON, but a record needs an object at the top.
    for (const char* text : {"", "{", R"({"world":})", R"({"world":1} 2)", "[1,2]", "3", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FromJson<WorldProgress>(text), JsonError);
        // A throw must leave the target untouched, even for text like {"world":1} 2, whose start
        // is a usable object.
        WorldProgress record = kFilled;
        EXPECT_THROW(FromJsonOverwrite(text, record), JsonError);
        EXPECT_EQ(record, kFilled);
    }
}

}  // namespace
}  // namespace engine
