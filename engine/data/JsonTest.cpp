/*
 * These tests cover the layer below records: parsing text to a Json value and dumping it again.
 * Parsing comes in two forms, ParseJson, which throws JsonError, and TryParseJson, which returns
 * an empty optional, and the same bad texts go through both. The dump tests compare exact text,
 * then parse string output again to show that it is still valid JSON.
 */
#include "engine/data/Json.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonTest, ParseKeepsMemberOrderOfTheText) {
    // The keys are out of alphabetical order at both levels, so a container that sorts them would
    // change the output.
    const Json value = ParseJson(R"({"zeta":1,"alpha":{"y":2,"b":3},"mid":[true,null]})");
    EXPECT_EQ(DumpJson(value), R"({"zeta":1,"alpha":{"y":2,"b":3},"mid":[true,null]})");
}

TEST(JsonTest, IntegersWithoutFractionStayIntegral) {
    // The first number needs more than a double's 53 bits and the second is the largest uint64,
    // past the int64 range. A fraction or an exponent makes a number floating, even when its value
    // is whole, as in 1.0 and 1e3.
    const Json value = ParseJson(R"({"i":-9007199254740993,"u":18446744073709551615,"f":1.0,"e":1e3})");
    EXPECT_TRUE(value["i"].is_number_integer());
    EXPECT_EQ(value["i"].get<std::int64_t>(), -9007199254740993);
    EXPECT_EQ(value["u"].get<std::uint64_t>(), 18446744073709551615u);
    EXPECT_TRUE(value["f"].is_number_float());
    EXPECT_TRUE(value["e"].is_number_float());
}

TEST(JsonTest, MalformedTextThrowsTheParsersMessageOrGivesNothing) {
    for (const char* text : {"", "   ", "{", R"({"a":})", R"({"a":1}x)", "[1,2", R"({'a':1})", "nul"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryParseJson(text).has_value());
        try {
            ParseJson(text);
            // Reached when ParseJson returns normally; it records a failure without throwing, so
            // the catch below does not hide it.
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonTest, TryParseGivesAnyWellFormedValue) {
    // "null" is the telling case: the optional must hold a null value, not be empty, or callers
    // could not tell it from bad text.
    for (const char* text : {"[1,2]", "\"x\"", "0", "null", " {} "}) {
        SCOPED_TRACE(text);
        const auto value = TryParseJson(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, ParseJson(text));
    }
}

TEST(JsonTest, DumpEscapesStringsAndReplacesBytesThatAreNotUtf8) {
    struct Case {
        std::string text;
        const char* written;
    };
    // The control bytes are built with a length because the first is a zero, which would end a
    // plain literal. "a\x80" is split from "b" since the hex escape would otherwise swallow the b.
    // Each bad byte gets its own U+FFFD, so the three surrogate bytes give three.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x1f\x7f", 3), "\"\\u0000\\u001f\x7f\""},
        {"Пустая €𝄞", "\"Пустая €𝄞\""},
        {"a\x80"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                                       // lone continuation byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong slash
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
        {"x\xE2\x82", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""},                // cut short at the end
        {"\xF5\x80\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string written = DumpJson(Json(c.text));
        EXPECT_EQ(written, c.written);
        // Output with replaced bytes must parse too, though its string then differs from the
        // input.
        const auto back = TryParseJson(written);
        ASSERT_TRUE(back.has_value());
        // Valid text comes back unchanged.
        if (written.find("\xEF\xBF\xBD") == std::string::npos) {
            EXPECT_EQ(back->get<std::string>(), c.text);
        }
    }
}

TEST(JsonTest, DumpWritesShortestNumbersThatReadBack) {
    struct Case {
        Json value;
        const char* written;
    };
    // JSON has no NaN or infinity, so these become null. The smallest int64 is spelled as a
    // subtraction because 9223372036854775808 does not fit a signed literal.
    const Case cases[] = {
        {Json(0.1), "0.1"},
        {Json(1.0), "1.0"},
        {Json(-0.0), "-0.0"},
        {Json(1e21), "1e+21"},
        {Json(5e-324), "5e-324"},
        {Json(6.4703203e+19), "6.4703203e+19"},  // dump() writes 6.4703203000000004e+19
        {Json(std::nan("")), "null"},
        {Json(-INFINITY), "null"},
        {Json(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808"},
        {Json(std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {Json::array({1, Json::object(), Json::array(), nullptr, true}), "[1,{},[],null,true]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpJson(c.value), c.written);
}

}  // namespace
}  // namespace engine
