// The typed views of one remote value.
#include "sdk/firebase/ConfigValue.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

using sdk::ConfigValue;

// The upper-case words check the lower-casing; " true" and "yes!" check that the whole text must
// match, with no trimming.
TEST(ConfigValueTest, TheBooleanViewAcceptsTheServicesWords) {
    for (const char* yes : {"1", "true", "t", "yes", "y", "on", "TRUE", "Yes"})
        EXPECT_TRUE(ConfigValue(yes).BooleanValue()) << yes;
    for (const char* no : {"0", "false", "f", "no", "n", "off", "", "OFF"})
        EXPECT_FALSE(ConfigValue(no).BooleanValue()) << no;
    for (const char* other : {"maybe", "2", " true", "yes!"})
        EXPECT_THROW(ConfigValue(other).BooleanValue(), engine::FormatError) << other;
}

TEST(ConfigValueTest, TheNumberViewsReadWholeAndRealNumbers) {
    // A case says for each number view whether the text parses. The number beside a false flag is
    // not compared, so the 0 there is filler.
    struct Case {
        const char* text;
        bool isLong;
        int64_t longValue;
        bool isDouble;
        double doubleValue;
    };
    // 4294967301 is 2^32 + 5 and would come out as 5 if it passed through 32 bits. The text of
    // twenty nines exceeds the 64-bit range, so the integer view throws while the double view
    // gives 1e20.
    for (const Case& c :
         {Case{"5", true, 5, true, 5.0}, Case{"-12", true, -12, true, -12.0},
          Case{"4294967301", true, 4294967301LL, true, 4294967301.0}, Case{"0.25", false, 0, true, 0.25},
          Case{"1e3", false, 0, true, 1000.0}, Case{"true", false, 0, false, 0}, Case{"", false, 0, false, 0},
          Case{"99999999999999999999", false, 0, true, 1e20}, Case{"5 ", false, 0, false, 0}}) {
        ConfigValue value(c.text);
        if (c.isLong)
            EXPECT_EQ(value.LongValue(), c.longValue) << c.text;
        else
            EXPECT_THROW(value.LongValue(), engine::FormatError) << c.text;
        if (c.isDouble)
            EXPECT_DOUBLE_EQ(value.DoubleValue(), c.doubleValue) << c.text;
        else
            EXPECT_THROW(value.DoubleValue(), engine::FormatError) << c.text;
        // The text stays as given, even after a view has thrown.
        EXPECT_EQ(value.StringValue(), c.text);
    }
}
