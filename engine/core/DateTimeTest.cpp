/*
 * Pins the calendar, tick arithmetic, zone conversion and text of DateTime and TimeSpan to worked
 * values. The DateTime tests run in a fixture that puts the process in Berlin time and feeds the
 * wall clock from a field, so results depend neither on the host's zone nor, until a test removes
 * that clock, on its time. The TimeSpan tests need neither and stand alone. Since == compares
 * ticks and ignores the kind, an EXPECT_EQ on two DateTimes proves nothing about Utc versus Local;
 * kinds are checked separately or through the "o" text.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/Errors.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeStyles;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// Runs each test in Berlin time with a clock the test steps, and puts the process's zone and clock back after.
class DateTimeTest : public ::testing::Test {
protected:
    // Saves the old zone before overwriting it, then sets the new one and calls tzset() so that
    // conversions see it. The zone and the clock are process-wide, so tests using this fixture
    // cannot run in parallel threads of one process.
    void SetUp() override {
        // The text is copied because the pointer from getenv may go stale once setenv runs.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        // The same rules spelled out, for hosts without the zone database.
        const bool haveDatabase = std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin");
        // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time starts on
        // the last Sunday of March at the default 02:00 and ends on the last Sunday of October at
        // 03:00 summer time, both 01:00 UTC.
        setenv("TZ", haveDatabase ? "Europe/Berlin" : "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        // The lambda reads the field on every call, so a test moves time just by changing
        // unixNow_.
        DateTime::SetClock([this] { return unixNow_; });
    }
    void TearDown() override {
        // The clock holds a pointer to this fixture, which is destroyed after TearDown, so it has
        // to be removed here.
        DateTime::SetClock(nullptr);
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, which an empty string does not, so the
            // variable is removed rather than blanked.
            unsetenv("TZ");
        }
        tzset();
    }

    // The kind as seventh argument picks the constructor without milliseconds; a scoped enum
    // cannot convert to the int that the other one takes there.
    static DateTime Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
    }
    static DateTime Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
    }

    // A double, as SetClock expects, so tests can also step by parts of a second.
    double unixNow_ = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

private:
    // Empty when TZ was not set at all, which TearDown must tell apart from a TZ set to "".
    std::optional<std::string> savedTz_;
};

}  // namespace

TEST_F(DateTimeTest, CalendarPartsFollowTheGregorianCalendar) {
    struct Case {
        DateTime value;
        int year, month, day;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // Day 60 separates the century rules: 1 March 1900 is 31 + 28 + 1, while 29 February 2000 is
    // 31 + 29. A wrong leap day in 1900 would give 61.
    const Case cases[] = {
        {DateTime::MinValue, 1, 1, 1, DayOfWeek::Monday, 1},
        {DateTime(1970, 1, 1), 1970, 1, 1, DayOfWeek::Thursday, 1},
        {DateTime(1900, 3, 1), 1900, 3, 1, DayOfWeek::Thursday, 60},  // 1900 is no leap year
        {DateTime(2000, 2, 29, 23, 59, 59), 2000, 2, 29, DayOfWeek::Tuesday, 60},
        {DateTime(2024, 12, 31), 2024, 12, 31, DayOfWeek::Tuesday, 366},
        {DateTime::MaxValue, 9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString("o"));
        EXPECT_EQ(c.value.Year(), c.year);
        EXPECT_EQ(c.value.Month(), c.month);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.DayOfWeek(), c.weekday);
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
    }
    // Seven numbers before the kind select the constructor with milliseconds.
    const DateTime t(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc);
    EXPECT_EQ(t.Hour(), 7);
    EXPECT_EQ(t.Minute(), 8);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 10);
    EXPECT_EQ(t.Date(), Utc(2024, 5, 6, 0));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(7, 8, 9) + TimeSpan::FromMilliseconds(10));
    // 719,162 days of 864,000,000,000 ticks lie between 0001-01-01 and 1970-01-01.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), 3'155'378'975'999'999'999);
}

TEST_F(DateTimeTest, DatesThatDoNotExistThrowArgumentError) {
    EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentError);
    EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(10000, 1, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 13, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), engine::ArgumentError);
    // Ticks share their 64 bits with the kind, so a negative count would set the kind's two top
    // bits; the constructor has to refuse it.
    EXPECT_THROW(DateTime(std::int64_t{-1}), engine::ArgumentError);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 0), engine::ArgumentError);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST_F(DateTimeTest, UnixSecondsConvertBothWaysAndDropFractionsTowardThePast) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    const DateTime t = DateTime::FromUnixTimeSeconds(1'700'000'000);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t, Utc(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-1), Utc(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(t.AddMilliseconds(999).ToUnixTimeSeconds(), 1'700'000'000);
    // Half a second before the epoch belongs to second -1; plain integer division would truncate
    // it to 0.
    EXPECT_EQ(DateTime::UnixEpoch.AddMilliseconds(-500).ToUnixTimeSeconds(), -1);
    // The two ends of the range: this is the first second of year 1, the next line is one second
    // earlier, and 253,402,300,800 is the first second of year 10000.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62'135'596'800), DateTime::MinValue);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62'135'596'801), engine::ArgumentError);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253'402'300'800), engine::ArgumentError);
}

TEST_F(DateTimeTest, AddingRoundsToMillisecondsKeepsTheKindAndStaysInRange) {
    const DateTime t = Utc(2024, 2, 28, 12);
    EXPECT_EQ(t.AddDays(1), Utc(2024, 2, 29, 12));
    // 36 hours from noon on 28 February end at midnight on 1 March because 2024 has a 29th.
    EXPECT_EQ(t.AddDays(1.5), Utc(2024, 3, 1, 0));
    EXPECT_EQ(t.AddHours(-13), Utc(2024, 2, 27, 23));
    EXPECT_EQ(t.AddMinutes(90), Utc(2024, 2, 28, 13, 30));
    // 0.4 ms rounds to nothing and 0.6 ms to a whole millisecond; negative amounts round by
    // distance too, so -0.6 ms becomes -1 ms.
    EXPECT_EQ(t.AddSeconds(0.0004), t);
    EXPECT_EQ(t.AddSeconds(0.0006), t.AddTicks(TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(t.AddSeconds(-0.0006), t.AddTicks(-TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((t + TimeSpan::FromHours(36)) - t, TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(t - TimeSpan::FromDays(1), Utc(2024, 2, 27, 12));
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), engine::ArgumentError);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), engine::ArgumentError);
    // 1e9 days are 8.64e20 ticks, too many even for 64 bits, so the amount must be rejected rather
    // than wrap round to a valid date.
    EXPECT_THROW(t.AddDays(1e9), engine::ArgumentError);
}

TEST_F(DateTimeTest, ComparisonsLookAtTicksOnly) {
    const DateTime utc = Utc(2024, 1, 1, 10);
    // In Berlin these two values are instants an hour apart, yet they compare equal because their
    // ticks match.
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(utc, DateTime::UnixEpoch);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

TEST(TimeSpanTest, PartsTruncateTowardZeroAndTotalsKeepFractions) {
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4 / 3600.0);
    // Every part carries the sign: -90,500 ms gives -90500 / 60000 = -1 minute, -90 % 60 = -30
    // seconds and -90500 % 1000 = -500 ms.
    const TimeSpan back = TimeSpan::FromSeconds(-90.5);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_EQ(back.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -90.5);
    EXPECT_EQ(back.Duration(), TimeSpan::FromSeconds(90.5));
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan::FromHours(12));
    // 0.1 ms would be 1,000 ticks, but the From... functions round to whole milliseconds first.
    EXPECT_EQ(TimeSpan::FromSeconds(1e-4), TimeSpan::Zero);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2).TotalDays(), 2);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(3).TotalMinutes(), 180);
    // Overflowing spans throw std::overflow_error, unlike dates out of range, which throw
    // ArgumentError.
    EXPECT_THROW(TimeSpan(INT64_MAX) + TimeSpan(1), std::overflow_error);
}

TEST(TimeSpanTest, PrintsTheConstantForm) {
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    // The fraction appears only when it is not zero, and then with all seven digits; the day part
    // is likewise left out when zero.
    EXPECT_EQ(TimeSpan::FromMilliseconds(500).ToString(), "00:00:00.5000000");
    EXPECT_EQ((-TimeSpan(0, 5, 0)).ToString(), "-00:05:00");
    EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
}

TEST_F(DateTimeTest, NowFollowsTheInjectedClock) {
    EXPECT_EQ(DateTime::UtcNow(), Utc(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // One day and a quarter second; 0.25 is exact in binary, so the 250 ms below can be compared
    // exactly.
    unixNow_ += 86400 + 0.25;
    EXPECT_EQ(DateTime::UtcNow(), Utc(2023, 11, 15, 22, 13, 20).AddMilliseconds(250));
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(now.Hour(), 23);  // CET
    EXPECT_EQ(DateTime::Today(), Local(2023, 11, 15, 0));

    // Drops the injected clock to check the fallback to the system clock; the tolerance of 5 s
    // covers the time between the two readings.
    DateTime::SetClock(nullptr);
    const auto host = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixTimeSeconds()), static_cast<double>(host), 5.0);
}

TEST_F(DateTimeTest, LocalTimeFollowsTheZoneAcrossTheSpringChange) {
    // Berlin moves from +01:00 to +02:00 at 2024-03-31 01:00 UTC.
    EXPECT_EQ(Utc(2024, 3, 30, 12).ToLocalTime(), Local(2024, 3, 30, 13));
    EXPECT_EQ(Utc(2024, 3, 31, 12).ToLocalTime(), Local(2024, 3, 31, 14));
    EXPECT_EQ(Local(2024, 3, 30, 13).ToUniversalTime(), Utc(2024, 3, 30, 12));
    EXPECT_EQ(Local(2024, 3, 31, 14).ToUniversalTime(), Utc(2024, 3, 31, 12));
    // One second apart in UTC, this line and the next jump from 01:59:59 to 03:00:00 local.
    EXPECT_EQ(Utc(2024, 3, 31, 0, 59, 59).ToLocalTime(), Local(2024, 3, 31, 1, 59, 59));
    EXPECT_EQ(Utc(2024, 3, 31, 1).ToLocalTime(), Local(2024, 3, 31, 3));
    // 02:30 never happens that night; it reads in standard time.
    EXPECT_EQ(Local(2024, 3, 31, 2, 30).ToUniversalTime(), Utc(2024, 3, 31, 1, 30));
    // ToUnixTimeSeconds has to resolve the skipped time the same way as ToUniversalTime.
    EXPECT_EQ(Local(2024, 3, 31, 2, 30).ToUnixTimeSeconds(), Utc(2024, 3, 31, 1, 30).ToUnixTimeSeconds());
}

TEST_F(DateTimeTest, LocalTimeFollowsTheZoneAcrossTheAutumnChange) {
    // Back from +02:00 to +01:00 at 2024-10-27 01:00 UTC; 02:00..03:00 local happens twice.
    EXPECT_EQ(Utc(2024, 10, 26, 12).ToLocalTime(), Local(2024, 10, 26, 14));
    EXPECT_EQ(Utc(2024, 10, 27, 12).ToLocalTime(), Local(2024, 10, 27, 13));
    EXPECT_EQ(Local(2024, 10, 26, 14).ToUniversalTime(), Utc(2024, 10, 26, 12));
    EXPECT_EQ(Local(2024, 10, 27, 13).ToUniversalTime(), Utc(2024, 10, 27, 12));
    // Two instants an hour apart give the same 02:30, so the way back cannot recover which one was
    // meant.
    EXPECT_EQ(Utc(2024, 10, 27, 0, 30).ToLocalTime(), Local(2024, 10, 27, 2, 30));
    EXPECT_EQ(Utc(2024, 10, 27, 1, 30).ToLocalTime(), Local(2024, 10, 27, 2, 30));
    // The repeated wall time reads in standard time, the later of the two instants.
    EXPECT_EQ(Local(2024, 10, 27, 2, 30).ToUniversalTime(), Utc(2024, 10, 27, 1, 30));
}

TEST_F(DateTimeTest, UnspecifiedCountsAsLocalToUtcAndAsUtcToLocal) {
    // With no zone attached, 10:00 is read as Berlin time on the way to UTC (09:00) and as UTC on
    // the way to local (11:00).
    const DateTime unmarked(2024, 1, 2, 10, 0, 0);
    EXPECT_EQ(unmarked.ToUniversalTime(), Utc(2024, 1, 2, 9));
    EXPECT_EQ(unmarked.ToUnixTimeSeconds(), Utc(2024, 1, 2, 9).ToUnixTimeSeconds());
    EXPECT_EQ(unmarked.ToLocalTime(), Local(2024, 1, 2, 11));
    EXPECT_EQ(Local(2024, 1, 2, 10).ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Utc(2024, 1, 2, 10).ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Utc(2024, 1, 2, 10).ToUnixTimeSeconds(), 1'704'189'600);
}

TEST_F(DateTimeTest, FormatsInvariantText) {
    // 1,234,567 ticks are 0.1234567 s, a different digit in each place, so a cut or shifted
    // fraction shows up.
    const DateTime utc = Utc(2026, 12, 18, 1, 47, 19).AddTicks(1'234'567);
    // A lone letter is a standard format, so "d" prints the whole date while "%d" prints just the
    // day. The "o" suffix follows the kind: Z for Utc, none for Unspecified, the offset in force
    // on that date for Local. F digits drop trailing zeros, and the point with them when nothing
    // is left.
    const struct {
        DateTime value;
        const char* format;
        const char* expected;
    } cases[] = {
        {utc, "", "12/18/2026 01:47:19"},
        {utc, "o", "2026-12-18T01:47:19.1234567Z"},
        {DateTime::SpecifyKind(utc, DateTimeKind::Unspecified), "o", "2026-12-18T01:47:19.1234567"},
        {Local(2024, 7, 1, 9), "o", "2024-07-01T09:00:00.0000000+02:00"},
        {Local(2024, 1, 1, 9), "O", "2024-01-01T09:00:00.0000000+01:00"},
        {utc, "s", "2026-12-18T01:47:19"},
        {utc, "u", "2026-12-18 01:47:19Z"},
        {utc, "d", "12/18/2026"},
        {utc, "T", "01:47:19"},
        {utc, "D", "Friday, 18 December 2026"},
        {utc, "yyyy-MM-dd HH:mm:ss.fff", "2026-12-18 01:47:19.123"},
        {utc, "yy M d H h tt t", "26 12 18 1 1 AM A"},
        {Utc(2024, 3, 5, 0, 7), "hh:mm tt, ddd MMM", "12:07 AM, Tue Mar"},
        {Utc(2024, 3, 5, 15, 7), "h:mm tt dddd MMMM", "3:07 PM Tuesday March"},
        {utc, "HH:mm:ss.FFFFFFF", "01:47:19.1234567"},
        {Utc(2024, 3, 5, 15, 7), "HH:mm:ss.FFF", "15:07:00"},
        {utc, "'day' d \\y yyy", "day 18 y 2026"},
        {utc, "%d", "18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.value.ToString(c.format), c.expected);
    }
    EXPECT_EQ(utc.ToString(), "12/18/2026 01:47:19");
    EXPECT_THROW(utc.ToString("Q"), engine::FormatError);
    // A tick is the seventh decimal of a second, so eight f's ask for a digit that does not exist.
    EXPECT_THROW(utc.ToString("ffffffff"), engine::FormatError);
    EXPECT_THROW(utc.ToString("'open"), engine::FormatError);
}

TEST_F(DateTimeTest, ParsesInvariantAndIsoText) {
    // Offsets are applied first and the result is shown in Berlin time: 10:00+05:30 is 04:30 UTC,
    // hence 06:30 in July.
    const struct {
        const char* text;
        DateTimeStyles styles;
        DateTime expected;
        DateTimeKind kind;
    } cases[] = {
        {"12/18/2026 01:47:19", DateTimeStyles::None, DateTime(2026, 12, 18, 1, 47, 19), DateTimeKind::Unspecified},
        {" 1/2/2024 ", DateTimeStyles::None, DateTime(2024, 1, 2), DateTimeKind::Unspecified},
        {"01/02/2024 10:00:00 PM", DateTimeStyles::None, DateTime(2024, 1, 2, 22, 0, 0), DateTimeKind::Unspecified},
        {"01/02/2024 12:30 am", DateTimeStyles::None, DateTime(2024, 1, 2, 0, 30, 0), DateTimeKind::Unspecified},
        {"2026-12-18T01:47:19.1234567", DateTimeStyles::None, DateTime(2026, 12, 18, 1, 47, 19).AddTicks(1'234'567),
         DateTimeKind::Unspecified},
        {"2024-01-02 10:00", DateTimeStyles::None, DateTime(2024, 1, 2, 10, 0, 0), DateTimeKind::Unspecified},
        {"2024-01-02", DateTimeStyles::None, DateTime(2024, 1, 2), DateTimeKind::Unspecified},
        // A zone marker gives local time unless the kind is asked to round-trip.
        {"2024-01-02T10:00:00Z", DateTimeStyles::None, Local(2024, 1, 2, 11), DateTimeKind::Local},
        {"2024-01-02T10:00:00.5Z", DateTimeStyles::RoundtripKind, Utc(2024, 1, 2, 10).AddMilliseconds(500),
         DateTimeKind::Utc},
        {"2024-07-02T10:00:00+05:30", DateTimeStyles::RoundtripKind, Local(2024, 7, 2, 6, 30), DateTimeKind::Local},
        {"2024-07-02T10:00:00-0100", DateTimeStyles::None, Local(2024, 7, 2, 13), DateTimeKind::Local},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime parsed = DateTime::Parse(c.text, c.styles);
        // Comparing the "o" text checks ticks and kind at once, which == would not.
        EXPECT_EQ(parsed.ToString("o"), DateTime::SpecifyKind(c.expected, c.kind).ToString("o"));
    }
}

TEST_F(DateTimeTest, RoundTripFormParsesBackToTheSameValue) {
    // The values stress the fraction's last digit, the very last tick and each kind. The Local one
    // returns unchanged because its +02:00 is converted back in the same zone.
    for (const DateTime value : {Utc(2026, 12, 18, 1, 47, 19).AddTicks(7), DateTime(2024, 2, 29, 23, 59, 59),
                                 Local(2024, 7, 1, 9), DateTime::MaxValue}) {
        const DateTime back = DateTime::Parse(value.ToString("o"), DateTimeStyles::RoundtripKind);
        EXPECT_EQ(back, value);
        EXPECT_EQ(back.Kind(), value.Kind());
    }
    const DateTime saved = DateTime(2026, 12, 18, 1, 47, 19).AddMilliseconds(400);
    // The default text has no fraction, so the 400 ms are lost.
    EXPECT_EQ(DateTime::Parse(saved.ToString()), DateTime(2026, 12, 18, 1, 47, 19));
}

TEST_F(DateTimeTest, BadTextThrowsFormatErrorAndTryParseReportsIt) {
    // Besides malformed text this covers well-formed text with impossible values: month 13, 30
    // February, 13:00 PM, and a +01:00 offset that puts the instant an hour before MinValue. These
    // too must surface as FormatError, not ArgumentError.
    for (const char* bad :
         {"", "garbage", "1700000000", "13/01/2024 10:00:00", "02/30/2024", "01/02/24", "2024-1-02",
          "01/02/2024 24:00:00", "01/02/2024 10:60", "01/02/2024 13:00 PM", "2024-01-02T", "2024-01-02T10",
          "2024-01-02T10:00:00.", "01/02/2024 10:00:00 extra", "2024-01-02T10:00+25:00", "0001-01-01T00:00:00+01:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DateTime::Parse(bad), engine::FormatError);
        // Starts away from MinValue so the last check proves that TryParse overwrote it.
        DateTime result = DateTime::UnixEpoch;
        EXPECT_FALSE(DateTime::TryParse(bad, result));
        EXPECT_EQ(result, DateTime::MinValue);
    }
}
