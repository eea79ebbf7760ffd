/*
 * These tests run the time, shuffle and search helpers on small inputs with known answers. The
 * time test changes the process time zone and has to put it back for whatever runs next.
 */
#include "framework/persistence/DataExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace game;
using engine::DateTime;
using engine::DateTimeKind;

TEST(DataExtensionsTest, ToUnixTimeTakesUnmarkedTimesAsLocal) {
    const char* old = std::getenv("TZ");
    // The text is copied because the setenv below may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    setenv("TZ", "UTC-3", 1);  // three hours east of UTC
    tzset();
    EXPECT_EQ(DataExtensions::ToUnixTime(DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 1767225600);
    // 03:00 in a zone three hours ahead is 00:00 UTC, so the three calls agree on one number.
    EXPECT_EQ(DataExtensions::ToUnixTime(DateTime(2026, 1, 1, 3, 0, 0, DateTimeKind::Local)), 1767225600);
    EXPECT_EQ(DataExtensions::ToUnixTime(DateTime(2026, 1, 1, 3, 0, 0, DateTimeKind::Unspecified)), 1767225600);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DataExtensionsTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
    int swapped = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> v{1, 2};
        DataExtensions::Shuffle(v);
        swapped += v[0] == 2;
    }
    // With 4000 fair picks the standard deviation is about 0.008, so a 0.05 margin rarely fails by
    // chance.
    EXPECT_NEAR(double(swapped) / runs, 0.5, 0.05);
    std::vector<int> one{7};
    DataExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(DataExtensionsTest, TryGetIndexFindsTheFirstMatchAndRefusesNull) {
    std::vector<int> v{4, 5, 5};
    int index = 0;
    EXPECT_TRUE(DataExtensions::TryGetIndex(&v, 5, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(DataExtensions::TryGetIndex(&v, 9, index));
    EXPECT_EQ(index, -1);
    EXPECT_THROW(DataExtensions::TryGetIndex<int>(nullptr, 1, index), engine::ArgumentNullError);
    EXPECT_THROW(DataExtensions::RandomElement(std::vector<int>{}), engine::ArgumentError);
}
