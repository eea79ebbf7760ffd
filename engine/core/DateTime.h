#pragma once
// Dates and times shaped like the original runtime's DateTime and TimeSpan: 100 ns ticks since 0001-01-01 00:00,
// a kind (UTC, local, unspecified), local conversions through the process's time zone (the TZ variable; call
// tzset() after changing it) and invariant-culture text. Saved dates and countdowns depend on these rules.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What a DateTime's ticks are measured against.
enum class DateTimeKind { Unspecified, Utc, Local };

/// Day of the week, numbered from Sunday as the original runtime does.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// How DateTime::Parse treats a zone marker ("Z", "+02:00") in the text.
enum class DateTimeStyles {
    None,           ///< a marked time is converted to local time (Kind Local); unmarked text is Unspecified
    RoundtripKind,  ///< "Z" gives a Utc value as written; an offset still converts to local time
};

/// A signed length of time in 100 ns ticks.
class TimeSpan {
public:
    ///@name Units
    static constexpr std::int64_t TicksPerMillisecond = 10'000;          ///< ticks in one millisecond
    static constexpr std::int64_t TicksPerSecond = 10'000'000;           ///< ticks in one second
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;  ///< ticks in one minute
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;    ///< ticks in one hour
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;       ///< ticks in one day
    static const TimeSpan Zero;                                          ///< no time at all

    ///@name Construction; the From... functions round to the nearest millisecond like the original runtime
    constexpr TimeSpan() = default;
    /// A span of exactly `ticks` 100 ns units.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    /// hours:minutes:seconds (any of them may be negative or past its usual range).
    TimeSpan(int hours, int minutes, int seconds);
    /// days.hours:minutes:seconds.
    TimeSpan(int days, int hours, int minutes, int seconds);
    static TimeSpan FromDays(double days);                  ///< days, rounded to milliseconds
    static TimeSpan FromHours(double hours);                ///< hours, rounded to milliseconds
    static TimeSpan FromMinutes(double minutes);            ///< minutes, rounded to milliseconds
    static TimeSpan FromSeconds(double seconds);            ///< seconds, rounded to milliseconds
    static TimeSpan FromMilliseconds(double milliseconds);  ///< milliseconds, rounded to whole ones
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }  ///< exact ticks

    ///@name Parts (truncated toward zero, so -90 s is 0 days, -1 minute, -30 seconds)
    constexpr std::int64_t Ticks() const { return ticks_; }                                   ///< 100 ns units
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }             ///< whole days
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }      ///< hours 0..23
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }  ///< minutes 0..59
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }  ///< seconds 0..59
    /// Milliseconds 0..999.
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    ///@name Totals, with fractions
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }        ///< in days
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }      ///< in hours
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }  ///< in minutes
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }  ///< in seconds
    /// In milliseconds.
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    ///@name Arithmetic (throws std::overflow_error past the tick range)
    TimeSpan operator+(TimeSpan other) const;                               ///< sum
    TimeSpan operator-(TimeSpan other) const;                               ///< difference
    TimeSpan operator-() const;                                             ///< negation
    TimeSpan Duration() const;                                              ///< absolute value
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }  ///< adds in place
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }  ///< subtracts in place
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;         ///< same length
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;        ///< shorter comes first

    /// Constant form "[-][d.]hh:mm:ss[.fffffff]" ("1.02:03:04", "00:00:00.5000000").
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};

/// A date and time of day with a kind. Comparisons and differences look at the ticks only, never the kind, as in
/// the original runtime; convert first when mixing kinds.
class DateTime {
public:
    static const DateTime MinValue;   ///< 0001-01-01 00:00:00, Unspecified
    static const DateTime MaxValue;   ///< 9999-12-31 23:59:59.9999999, Unspecified
    static const DateTime UnixEpoch;  ///< 1970-01-01 00:00:00, Utc

    ///@name Construction; throws ArgumentError for dates that do not exist or lie outside years 1..9999
    /// The earliest date, Unspecified.
    constexpr DateTime() = default;
    /// The given ticks since 0001-01-01 00:00.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A calendar date and time of day.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// A calendar date and time of day with milliseconds.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// The same ticks marked with another kind (no conversion).
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.Ticks(), kind); }
    /// The UTC time of whole seconds since 1970-01-01 00:00 UTC; throws ArgumentError outside years 1..9999.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);

    ///@name Now: read from the engine's wall clock
    /// Current time, Utc.
    static DateTime UtcNow();
    /// Current time, Local.
    static DateTime Now();
    /// Midnight of the current local date, Local.
    static DateTime Today();
    /// Sets the source of the current unix time in seconds (the engine clock sets it; tests step it through
    /// days); an empty function restores the system clock. Set it while no other thread reads the time.
    static void SetClock(std::function<double()> unixSecondsNow);

    ///@name Calendar
    static bool IsLeapYear(int year);             ///< proleptic Gregorian rule
    static int DaysInMonth(int year, int month);  ///< 28..31; throws ArgumentError for a bad month

    ///@name Parts
    /// 100 ns units since 0001-01-01 00:00.
    constexpr std::int64_t Ticks() const { return static_cast<std::int64_t>(data_ & kTicksMask); }
    /// What the ticks count against.
    constexpr DateTimeKind Kind() const { return static_cast<DateTimeKind>(data_ >> kKindShift); }
    int Year() const;   ///< 1..9999
    int Month() const;  ///< 1..12
    int Day() const;    ///< 1..31
    /// 0..23.
    int Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
    /// 0..59.
    int Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
    /// 0..59.
    int Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
    /// 0..999.
    int Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;  ///< weekday of the date
    int DayOfYear() const;                ///< 1..366
    DateTime Date() const;                ///< midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }  ///< time since midnight

    ///@name Arithmetic; the double versions round to the nearest millisecond, results outside years 1..9999 throw
    /// ArgumentError, the kind is kept
    DateTime AddTicks(std::int64_t ticks) const;          ///< plus exact ticks
    DateTime AddMilliseconds(double milliseconds) const;  ///< plus milliseconds
    DateTime AddSeconds(double seconds) const;            ///< plus seconds
    DateTime AddMinutes(double minutes) const;            ///< plus minutes
    DateTime AddHours(double hours) const;                ///< plus hours
    DateTime AddDays(double days) const;                  ///< plus days (of 24 h; no time-zone adjustment)
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }                    ///< plus a span
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }              ///< plus a span
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }             ///< minus a span
    TimeSpan operator-(DateTime other) const { return TimeSpan(Ticks() - other.Ticks()); }  ///< ticks between
    /// Same ticks (the kind is ignored).
    friend bool operator==(DateTime a, DateTime b) { return a.Ticks() == b.Ticks(); }
    /// Earlier comes first (the kind is ignored).
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.Ticks() <=> b.Ticks(); }

    ///@name Time zones: Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime
    /// The same instant in UTC. A local time that a clock change skips or repeats is read in standard time.
    DateTime ToUniversalTime() const;
    /// The same instant in the process's local time zone (clamped to the representable range).
    DateTime ToLocalTime() const;
    /// Whole seconds since 1970-01-01 00:00 UTC, fractions dropped toward the past. Local and Unspecified values
    /// are taken as local time, as converting them to a DateTimeOffset does.
    std::int64_t ToUnixTimeSeconds() const;

    ///@name Invariant-culture text
    /// "MM/dd/yyyy HH:mm:ss", e.g. "12/18/2026 01:47:19".
    std::string ToString() const;
    /// Standard ("o" round trip, "s", "u", "d", "G", "T", ...) or custom ("yyyy-MM-dd HH:mm:ss.fff") format;
    /// an empty format is the default. Throws FormatError for an unknown standard letter.
    std::string ToString(std::string_view format) const;
    /// Reads ISO 8601 ("2026-12-18T01:47:19.0000000Z", "2026-12-18 01:47") or invariant text ("12/18/2026
    /// 01:47:19", "1/2/2024", with an optional AM/PM); throws FormatError when it is neither.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    /// Like Parse, but reports bad text by returning false (result is then MinValue).
    static bool TryParse(std::string_view text, DateTime& result, DateTimeStyles styles = DateTimeStyles::None);

private:
    // Ticks in the low 62 bits, the kind in the top two, so a DateTime is as small as a tick count.
    static constexpr int kKindShift = 62;
    static constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime(std::uint64_t data, int) : data_(data) {}
    static constexpr DateTime Raw(std::int64_t ticks, DateTimeKind kind) {
        return DateTime(static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << kKindShift), 0);
    }

    std::uint64_t data_ = 0;
};

inline constexpr DateTime DateTime::MinValue = DateTime::Raw(0, DateTimeKind::Unspecified);
inline constexpr DateTime DateTime::MaxValue = DateTime::Raw(DateTime::kMaxTicks, DateTimeKind::Unspecified);
inline constexpr DateTime DateTime::UnixEpoch = DateTime::Raw(621'355'968'000'000'000, DateTimeKind::Utc);

}  // namespace engine
