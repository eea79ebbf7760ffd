/*
 * Pins the exact text that Format and engine::ToString produce, and the format strings that make
 * Format throw FormatError. Item syntax comes first (indexes, brace escapes, alignment, malformed
 * text), then the default text of each kind of argument, then standard and custom number formats.
 * The number tests keep value, specifier and expected text in tables; ExpectFormats wraps each
 * specifier in a one-item format string and compares the whole result. The tests share only
 * constants and helper types, so they can run in any order.
 */
#include "engine/core/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Errors.h"

using engine::Format;

namespace {

// Has no ToString that takes a format, so a specifier is ignored: "{0:F0}" still prints "label".
struct Label {
    std::string ToString() const { return "label"; }
};

struct Money {
    int cents = 0;
    // Integer division drops the cents: 1250 prints as "$12".
    std::string ToString() const { return Format("${0}", cents / 100); }
    std::string ToString(std::string_view format) const {
        // Passes the specifier on to a nested Format call. For 1250 cents and "F2" it builds
        // "${0:F2}" and formats 12.5, giving "$12.50".
        return Format("${0:" + std::string(format) + "}", cents / 100.0);
    }
};

// T decides how Format sees the value: an int row takes the integer rules, while a literal 5 in a
// double table is formatted as a double.
template <class T>
struct NumberCase {
    T value;
    const char* format;
    const char* expected;
};

template <class T, std::size_t N>
void ExpectFormats(const NumberCase<T> (&cases)[N]) {
    for (const auto& c : cases) {
        // All rows fail at the same source line, so the trace is what tells them apart.
        SCOPED_TRACE(std::string("format \"") + c.format + "\"");
        EXPECT_EQ(Format(std::string("{0:") + c.format + "}", c.value), c.expected);
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(StringFormatTest, ReplacesItemsByIndexInAnyOrder) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("no items"), "no items");
    // Doubled braces are literal and the item sits between them: "{{" gives "{", "{0}" gives 5,
    // "}}" gives "}".
    EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
}

TEST(StringFormatTest, AlignsItemsToTheGivenWidth) {
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", "ab"), "[ab   ]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    // The specifier applies before the padding: "3.14" has four characters, so four spaces fill
    // the width of 8.
    EXPECT_EQ(Format("[{0,8:F2}]", 3.14159), "[    3.14]");
    EXPECT_EQ(Format("[{0 , -4 :D2}]", 7), "[07  ]");
    // Width counts characters, not UTF-8 bytes.
    EXPECT_EQ(Format("[{0,7}]", "Привет"), "[ Привет]");
}

TEST(StringFormatTest, MalformedTextThrowsFormatError) {
    // With a single argument, "{1}" is malformed only because its index has no argument. A space
    // before the index is an error, though one after it is accepted.
    for (const char* bad : {"{", "}", "{0", "{a}", "{ 0}", "{-1}", "{1}", "{0:F2", "{0,}", "{0,x}", "{0:{}}", "a}b",
                            "{0 1}", "{1000000}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, 1), engine::FormatError);
    }
}

TEST(StringFormatTest, UnknownOrMismatchedSpecifiersThrowFormatError) {
    EXPECT_THROW(Format("{0:Q}", 1), engine::FormatError);
    // D and X take integers only; a floating-point value throws instead of being converted.
    EXPECT_THROW(Format("{0:D2}", 1.5), engine::FormatError);
    EXPECT_THROW(Format("{0:X}", 1.5f), engine::FormatError);
    EXPECT_THROW(Format("{0:0.00E+00}", 1.5), engine::FormatError);
    EXPECT_THROW(Format("{0:'open}", 1), engine::FormatError);
}

TEST(StringFormatTest, PrintsEachKindOfArgumentAsTheOriginalRuntimeDoes) {
    const char* nullText = nullptr;
    const std::string text = "str";
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    // A null C string prints as empty text, so nothing follows the bar.
    EXPECT_EQ(Format("{0}{1}{2}|{3}", 'x', text, std::string_view("view"), nullText), "xstrview|");
    // An int8_t prints as a number, not as a character, and the lowest int64_t has no positive
    // counterpart to negate.
    EXPECT_EQ(Format("{0} {1} {2}", std::int8_t{-5}, std::uint16_t{65535}, std::numeric_limits<std::int64_t>::min()),
              "-5 65535 -9223372036854775808");
    EXPECT_EQ(Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format("{0} {0:F0}", Label{}), "label label");
    EXPECT_EQ(Format("{0} {0:F2}", Money{1250}), "$12 $12.50");
}

TEST(StringFormatTest, FloatsPrintTheirShortestRoundTripText) {
    // The text has just enough digits to read back as the same value of its type. Exponents start
    // at 1E+07 for float but at 1E+15 for double, and 0.00001 already uses one.
    const std::pair<std::string, const char*> cases[] = {
        {engine::ToString(0.1f), "0.1"},
        {engine::ToString(1.0f), "1"},
        {engine::ToString(-2.5f), "-2.5"},
        {engine::ToString(3.14159274f), "3.1415927"},
        {engine::ToString(1234567.0f), "1234567"},
        {engine::ToString(1e7f), "1E+07"},
        {engine::ToString(std::numeric_limits<float>::max()), "3.4028235E+38"},
        {engine::ToString(0.1 + 0.2), "0.30000000000000004"},
        {engine::ToString(1.0 / 3), "0.3333333333333333"},
        {engine::ToString(1e14), "100000000000000"},
        {engine::ToString(1e15), "1E+15"},
        {engine::ToString(0.0001), "0.0001"},
        {engine::ToString(0.00001), "1E-05"},
        {engine::ToString(-0.0), "0"},
        {engine::ToString(kNaN), "NaN"},
        {engine::ToString(-kInf), "-Infinity"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0:R}", 0.1), "0.1"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(StringFormatTest, StandardFormatsOfDoubles) {
    // P multiplies by 100 before rounding. E writes at least three exponent digits and G at least
    // two. G3 turns 1234.5 into 1.23E+03 because its four integer digits exceed the precision.
    const NumberCase<double> cases[] = {
        {3.14159, "F", "3.14"},
        {3.14159, "F3", "3.142"},
        {0.5, "F0", "1"},  // half away from zero, not to even
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {1.005, "F2", "1.01"},  // rounds the digits the value prints as
        {0.9995, "F3", "1.000"},
        {-0.04, "F1", "0.0"},  // no sign once rounded to zero
        {1234.5, "N", "1,234.50"},
        {1234567.0, "N0", "1,234,567"},
        {-1234.567, "N2", "-1,234.57"},
        {999.5, "N0", "1,000"},
        {0.5, "P0", "50 %"},
        {0.1234, "P1", "12.3 %"},
        {1234.5678, "E", "1.234568E+003"},
        {0.000123, "e2", "1.23e-004"},
        {0.0, "E2", "0.00E+000"},
        {1234.5, "G3", "1.23E+03"},
        {1234.5, "G", "1234.5"},
        {0.5, "g", "0.5"},
        {kNaN, "F2", "NaN"},
        {kInf, "N0", "Infinity"},
    };
    ExpectFormats(cases);
    EXPECT_EQ(engine::ToString(2.675f, "F2"), "2.68");  // 2.67499995 as a float, but it prints as 2.675
    EXPECT_EQ(engine::ToString(1.0f / 3, "P1"), "33.3 %");
}

TEST(StringFormatTest, StandardFormatsOfIntegers) {
    // The D precision counts digits without the sign, so -7 with D3 is "-007", and it never
    // shortens a longer number.
    const NumberCase<int> cases[] = {
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {12345, "D3", "12345"},
        {0, "D", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {5, "F2", "5.00"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N", "-1,234.00"},
        {1, "P0", "100 %"},
        {12345, "G2", "1.2E+04"},
        {1000000, "G", "1000000"},
        {123456, "E2", "1.23E+005"},
    };
    ExpectFormats(cases);
    // Hex digits follow the width of the argument's own type: an int8_t of -1 gives two digits,
    // not the eight of an int.
    EXPECT_EQ(Format("{0:X}", std::int8_t{-1}), "FF");
    EXPECT_EQ(Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format("{0:x}", std::uint64_t{0xDEADBEEF}), "deadbeef");
}

TEST(StringFormatTest, CustomNumberFormats) {
    // A comma after the last digit placeholder divides by 1000, so 12345 becomes 12K. A bare %
    // multiplies by 100, but an escaped one is plain text. Digits fill placeholders from the
    // right, and # prints nothing for a missing digit.
    const NumberCase<double> cases[] = {
        {1.5, "0.00", "1.50"},
        {1.005, "0.00", "1.01"},
        {-1.5, "0.00", "-1.50"},
        {99.5, "0", "100"},
        {5, "00", "05"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {2.0, "0.#", "2"},
        {2.25, "0.#", "2.3"},
        {0.25, "0%", "25%"},
        {12345, "#,##0,K", "12K"},
        {1234567890, "(###) ###-####", "(123) 456-7890"},
        {7, "'#'0", "#7"},
        {3, "0\\%", "3%"},
        {1.5, "Level 0", "Level 2"},
    };
    ExpectFormats(cases);
}

TEST(StringFormatTest, CustomFormatSectionsPickByTheRoundedSign) {
    // Sections are positive, negative and zero, in that order. A negative section of its own
    // prints the magnitude without a sign: -1.25 rounds to 1.3 and the parentheses show that it is
    // negative.
    const NumberCase<double> cases[] = {
        {5, "+0;-0;zero", "+5"},       {-5, "+0;-0;zero", "-5"},        {0, "+0;-0;zero", "zero"},
        {-1.25, "0.0;(0.0)", "(1.3)"}, {-0.01, "0.0;(0.0);nil", "nil"},  // rounds to zero, so the zero section
        {-3, "0;;zero", "-3"},  // an empty negative section means the first, with a sign
    };
    ExpectFormats(cases);
}
