/*
 * Does date and duration arithmetic on 64-bit counts of 100 ns ticks, with dates counted from
 * 0001-01-01, and turns them into text and back. Calendar fields are worked out from the ticks on
 * demand through day-number conversions, and the process's time zone is consulted only when a
 * value moves between local time and UTC or prints its offset. Formatting expands a one-letter
 * format to a pattern and then walks it; parsing fills a plain record that is checked before any
 * ticks are computed. The current time comes from a replaceable clock shared by the whole process,
 * so a clock set through SetClock affects each later UtcNow, Now and Today.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/core/Errors.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kMaxTicks = DateTime::MaxValue.Ticks();
constexpr std::int64_t kUnixEpochTicks = DateTime::UnixEpoch.Ticks();
constexpr std::int64_t kUnixEpochSeconds = kUnixEpochTicks / kTicksPerSecond;
constexpr std::int64_t kDaysFrom0001To1970 = 719'162;
constexpr double kMaxMilliseconds = static_cast<double>(kMaxTicks / TimeSpan::TicksPerMillisecond);

constexpr const char* kBadDate = "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr const char* kBadAdd = "The added or subtracted value results in an un-representable DateTime.";

// Indexed by the DayOfWeek value, so Sunday has to stay first.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

///@name Proleptic Gregorian calendar (days counted from 1970-01-01)

constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil, using the same March-based year and 400-year eras of 146097 days. For
// day 0: doe = 135080, yoe = 369, doy = 306 and mp = 10, which gives day 1, month 1 and, with the
// final step for January and February, year 1970.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    // Rounds the era down for negative day numbers as well, so doe stays within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400) + (month <= 2), month, day};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kDaysFrom0001To1970);
}

// The month test has to come before the DaysInMonth call, which throws for a month outside 1..12;
// short-circuiting makes a bad month return false instead.
bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

std::int64_t TicksOfDate(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysFrom0001To1970) * kTicksPerDay;
}

// Milliseconds rounded half away from zero, as the original runtime's double-taking Add and From functions do.
std::int64_t RoundedMillisecondTicks(double value, double millisecondsPerUnit) {
    // With -2.5 and a unit of 1, ms is -2.5, subtracting 0.5 gives -3.0, and the result is -3 ms
    // or -30000 ticks.
    const double ms = value * millisecondsPerUnit;
    // Written as a negated comparison so that NaN fails it too. The check must precede the cast,
    // because converting an out-of-range double to an integer is undefined.
    if (!(std::abs(ms) < kMaxMilliseconds + 1)) throw ArgumentError("Value to add was out of range.", "value");
    return static_cast<std::int64_t>(ms + (ms >= 0 ? 0.5 : -0.5)) * TimeSpan::TicksPerMillisecond;
}

///@name The process's time zone

struct ZoneOffset {
    std::int64_t seconds;  // local minus UTC
    bool dst;
};

ZoneOffset OffsetAtUtc(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A time the C library cannot convert is treated as UTC without daylight saving rather than
    // reported.
    if (!localtime_r(&t, &tm)) return {0, false};
    return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

// The UTC offset that applies to a local wall-clock time. Around a clock change a wall time may exist twice or not
// at all; both read in standard time, as the original runtime does.
ZoneOffset OffsetAtLocal(std::int64_t localUnixSeconds) {
    // The offsets a day earlier and a day later are the two candidates around a clock change. A
    // candidate fits when the UTC instant it leads to really has that offset. Take a zone going
    // from +1 h to +2 h at 01:00 UTC: wall time 02:30 gives 01:30 UTC with +1 (real offset +2) and
    // 00:30 UTC with +2 (real offset +1), so neither fits and the standard +1 is used.
    const ZoneOffset before = OffsetAtUtc(localUnixSeconds - 86400);
    const ZoneOffset after = OffsetAtUtc(localUnixSeconds + 86400);
    const bool beforeFits = OffsetAtUtc(localUnixSeconds - before.seconds).seconds == before.seconds;
    const bool afterFits = OffsetAtUtc(localUnixSeconds - after.seconds).seconds == after.seconds;
    // Both fit when the clock was set back and the wall time occurs twice; the candidate without
    // daylight saving wins.
    if (beforeFits && afterFits && before.seconds != after.seconds) return before.dst ? after : before;
    if (beforeFits) return before;
    if (afterFits) return after;
    return before.dst ? after : before;
}

std::int64_t UnixSecondsOf(std::int64_t ticks) {
    // Ticks are never negative in a DateTime, so the division rounds down even before 1970: half a
    // second before the epoch gives -1, not 0.
    return ticks / kTicksPerSecond - kUnixEpochSeconds;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
}

// Offset of a value's local time for "K" and "z": at that instant for Utc, at that wall time otherwise.
ZoneOffset LocalOffsetOf(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? OffsetAtUtc(UnixSecondsOf(value.Ticks()))
                                             : OffsetAtLocal(UnixSecondsOf(value.Ticks()));
}

// Holds the clock set by SetClock; empty means the system clock. Being a function-local static, it
// is constructed on first use, so it works even during the start-up of other static objects.
std::function<double()>& ClockSource() {
    static std::function<double()> source;
    return source;
}

///@name Text

void AppendPadded(std::string& out, std::int64_t value, int width) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    for (auto n = end - buf; n < width; ++n)
        out += '0';
    out.append(buf, end);
}

void AppendOffset(std::string& out, std::int64_t offsetSeconds, int tokenLength) {
    // The sign is written separately and the rest uses the magnitude, so -12600 seconds becomes
    // 210 minutes and prints as "-03:30" for length 3, "-03" for 2 and "-3" for 1.
    out += offsetSeconds < 0 ? '-' : '+';
    const std::int64_t minutes = std::abs(offsetSeconds) / 60;
    AppendPadded(out, minutes / 60, tokenLength == 1 ? 1 : 2);
    if (tokenLength >= 3) {
        out += ':';
        AppendPadded(out, minutes % 60, 2);
    }
}

// Turns a one-letter format into a pattern for AppendCustom. The views point at string literals,
// so they stay valid after the return. Quoted parts are copied as they stand: the GMT of "r" and
// the Z of "u" do not convert the value, and only "U" gets a conversion, in ToString.
std::string_view ExpandStandard(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw FormatError("Input string was not in a correct format.");
    }
}

// Walks the pattern in runs of the same character, where the run length selects the form: "M" is
// 5, "MM" 05, "MMM" May in its three-letter form, "MMMM" the full name. Each case leaves in n how
// many pattern characters it used; those that do not work on whole runs set n themselves. Output
// made before an error stays in out.
void AppendCustom(std::string& out, const DateTime& value, std::string_view format) {
    const std::int64_t ticks = value.Ticks();
    const Civil date = CivilOf(ticks);
    const int hour = value.Hour();
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        const int len = static_cast<int>(n);
        switch (c) {
            case 'y':
                if (len <= 2) {
                    // Two-digit forms drop the century, so 2005 prints as 5 for "y" and 05 for
                    // "yy".
                    AppendPadded(out, date.year % 100, len);
                } else {
                    AppendPadded(out, date.year, len);
                }
                break;
            case 'M':
                if (len <= 2) {
                    AppendPadded(out, date.month, len);
                } else {
                    const std::string_view name = kMonthNames[date.month - 1];
                    out += len == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (len <= 2) {
                    AppendPadded(out, date.day, len);
                } else {
                    const std::string_view name = kDayNames[static_cast<int>(value.DayOfWeek())];
                    out += len == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H':
                AppendPadded(out, hour, std::min(len, 2));
                break;
            case 'h':
                // On the 12-hour clock both hour 0 and hour 12 show as 12.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(len, 2));
                break;
            case 'm':
                AppendPadded(out, value.Minute(), std::min(len, 2));
                break;
            case 's':
                AppendPadded(out, value.Second(), std::min(len, 2));
                break;
            case 't':
                out += len == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'f':
            case 'F': {
                if (len > 7) throw FormatError("Input string was not in a correct format.");
                // Keeps the leading len of the seven fraction digits by truncation: with 1234567
                // ticks, "fff" divides four times and prints 123.
                std::int64_t fraction = ticks % kTicksPerSecond;
                for (int k = len; k < 7; ++k)
                    fraction /= 10;
                if (c == 'f') {
                    AppendPadded(out, fraction, len);
                    break;
                }
                // "F" drops trailing zeros, and the point before it when nothing is left.
                int digits = len;
                // digits shrinks together with fraction so that leading zeros survive: 500000
                // ticks under "FFFFFFF" become 5 with digits = 2 and print as "05". The test
                // against zero leaves an all-zero fraction to the branch that removes the point.
                while (digits > 0 && fraction % 10 == 0 && fraction != 0) {
                    fraction /= 10;
                    --digits;
                }
                if (fraction != 0) {
                    AppendPadded(out, fraction, digits);
                } else if (!out.empty() && out.back() == '.') {
                    out.pop_back();
                }
                break;
            }
            case 'K':
                // An Unspecified value prints nothing for "K", while "z" below gives it the offset
                // of local time.
                if (value.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, LocalOffsetOf(value).seconds, 3);
                }
                // Each K counts by itself, so a run of them repeats the marker.
                n = 1;
                break;
            case 'z':
                AppendOffset(out, LocalOffsetOf(value).seconds, std::min(len, 3));
                break;
            case '\'':
            case '"': {
                // Searches for the same kind of quote, so one kind can enclose the other. For 'T'
                // at i = 0, close is 2 and n becomes 3, which skips both quotes; the run length
                // counted above is discarded.
                const auto close = format.find(c, i + 1);
                if (close == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
                out.append(format.substr(i + 1, close - i - 1));
                n = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw FormatError("Input string was not in a correct format.");
                out += format[i + 1];
                n = 2;
                break;
            case '%':
                // "%d" is the one-letter custom format "d", not the standard short date.
                if (i + 1 >= format.size() || format[i + 1] == '%') {
                    throw FormatError("Input string was not in a correct format.");
                }
                // Only the percent sign is used up; the next turn reads the following letter as a
                // normal token.
                n = 1;
                break;
            default:
                out += c;
                n = 1;
                break;
        }
        i += n;
    }
}

///@name Parsing

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' returned at the end matches none of the characters the parser looks for, so callers
    // can test the next character without checking the end first.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    void SkipBlanks() {
        while (!AtEnd() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
        // Stops after maxDigits and leaves further digits in place: reading 1..2 digits of "123"
        // gives 12 with the cursor on "3". The cursor is not moved back on failure, so callers
        // give up on the whole text. A minimum of 0 makes the number optional, with value 0.
        int count = 0;
        value = 0;
        while (count < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++count;
        }
        return count >= minDigits;
    }
};

struct ParsedText {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;  // ticks
    bool hasZone = false;
    std::int64_t offsetSeconds = 0;
    bool utcMarker = false;
};

// "H:mm[:ss[.fffffff]]" with an optional AM/PM, then an optional zone marker.
bool ParseTimeAndZone(Cursor& c, ParsedText& p, bool timeRequired) {
    c.SkipBlanks();
    if (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
        if (!c.Number(1, 2, p.hour) || !c.Take(':') || !c.Number(1, 2, p.minute)) return false;
        if (c.Take(':')) {
            if (!c.Number(1, 2, p.second)) return false;
            if (c.Take('.')) {
                int digits = 0;
                while (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
                    // Digits after the seventh are read but dropped, since a tick is the smallest
                    // unit. Shorter fractions are scaled up below: ".5" gives 5, then six
                    // multiplications by ten make it 5000000 ticks.
                    if (digits++ < 7) p.fraction = p.fraction * 10 + (c.text[c.pos] - '0');
                    ++c.pos;
                }
                if (digits == 0) return false;
                for (; digits < 7; ++digits)
                    p.fraction *= 10;
            }
        }
        c.SkipBlanks();
        const char am = static_cast<char>(std::toupper(static_cast<unsigned char>(c.Peek())));
        if ((am == 'A' || am == 'P') && c.pos + 1 < c.text.size() &&
            std::toupper(static_cast<unsigned char>(c.text[c.pos + 1])) == 'M') {
            if (p.hour < 1 || p.hour > 12) return false;
            // The modulo maps 12 to 0 first, so 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes
            // 15.
            p.hour = p.hour % 12 + (am == 'P' ? 12 : 0);
            c.pos += 2;
            c.SkipBlanks();
        }
    } else if (timeRequired) {
        return false;
    }
    if (c.Take('Z') || c.Take('z')) {
        p.hasZone = p.utcMarker = true;
    } else if (c.Peek() == '+' || c.Peek() == '-') {
        const bool negative = c.text[c.pos++] == '-';
        int hours = 0;
        int minutes = 0;
        if (!c.Number(2, 2, hours)) return false;
        if (c.Take(':')) {
            if (!c.Number(2, 2, minutes)) return false;
        } else {
            // Without a colon the minutes may follow directly or be left out: "+0530" is five and
            // a half hours, "+05" is five.
            c.Number(0, 2, minutes);
        }
        if (hours > 14 || minutes > 59) return false;
        p.hasZone = true;
        p.offsetSeconds = (negative ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    c.SkipBlanks();
    return c.AtEnd();
}

bool ParseText(std::string_view text, ParsedText& p) {
    Cursor c{text};
    c.SkipBlanks();
    int first = 0;
    const std::size_t start = c.pos;
    if (!c.Number(1, 4, first)) return false;
    // The number of leading digits and the separator after them select the layout: four digits and
    // "-" for ISO, one or two digits and "/" for month first. Anything else is rejected.
    if (c.pos - start == 4 && c.Peek() == '-') {
        // ISO 8601: yyyy-MM-dd[(T| )HH:mm[:ss[.f]]][zone]
        p.year = first;
        if (!c.Take('-') || !c.Number(2, 2, p.month) || !c.Take('-') || !c.Number(2, 2, p.day)) return false;
        // After a "T" a time is required; after a blank or nothing it is optional.
        const bool hasT = c.Take('T');
        if (!ParseTimeAndZone(c, p, hasT)) return false;
    } else if (c.pos - start <= 2 && c.Take('/')) {
        // Invariant: M/d/yyyy[ H:mm[:ss]][ AM|PM]
        p.month = first;
        if (!c.Number(1, 2, p.day) || !c.Take('/') || !c.Number(4, 4, p.year)) return false;
        if (!ParseTimeAndZone(c, p, false)) return false;
    } else {
        return false;
    }
    return ValidDate(p.year, p.month, p.day) && p.hour < 24 && p.minute < 60 && p.second < 60;
}

}  // namespace

///@name TimeSpan

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Parts may be negative or exceed their usual range and are simply added up: 90 minutes is
// 1:30:00. Widening to 64 bits before multiplying matters, as 30000 days are already 2592000000
// seconds, more than an int holds.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : ticks_((std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) *
             TicksPerSecond) {}

// This and the other From functions round to whole milliseconds, so finer parts of the argument
// are lost, and they throw for NaN or values beyond the range of DateTime.
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundedMillisecondTicks(days, 86'400'000.0));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundedMillisecondTicks(hours, 3'600'000.0));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundedMillisecondTicks(minutes, 60'000.0));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundedMillisecondTicks(seconds, 1000.0));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(RoundedMillisecondTicks(milliseconds, 1.0));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw std::overflow_error("TimeSpan overflowed.");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) throw std::overflow_error("TimeSpan overflowed.");
    return TimeSpan(difference);
}

// Goes through the checked subtraction, so negating the most negative span throws instead of
// wrapping; Duration does the same for that value.
TimeSpan TimeSpan::operator-() const {
    return TimeSpan() - *this;
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

// Days and fraction appear only when they are not zero, and a fraction is printed with all seven
// digits: 1 day, 2 h, 3 min and 4.5 s gives "1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    std::string out;
    if (ticks_ < 0) out += '-';
    // Magnitude as unsigned so the most negative span prints too.
    const std::uint64_t t = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto days = t / TicksPerDay;
    if (days > 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendPadded(out, static_cast<std::int64_t>(t / TicksPerHour % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(t / TicksPerMinute % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(t / TicksPerSecond % 60), 2);
    if (const auto fraction = t % TicksPerSecond; fraction != 0) {
        out += '.';
        AppendPadded(out, static_cast<std::int64_t>(fraction), 7);
    }
    return out;
}

///@name DateTime

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) {
        throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
    }
    *this = Raw(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    if (!ValidDate(year, month, day)) throw ArgumentError(kBadDate);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    // The checks above keep this below one day, so adding it cannot change the date.
    const std::int64_t time = (std::int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond +
                              millisecond * TimeSpan::TicksPerMillisecond;
    *this = Raw(TicksOfDate(year, month, day) + time, kind);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -kUnixEpochSeconds;
    constexpr std::int64_t maxSeconds = kMaxTicks / kTicksPerSecond - kUnixEpochSeconds;
    // Checked before the multiplication below, which could otherwise overflow for large arguments.
    // The lowest accepted value leads exactly to tick 0.
    if (seconds < minSeconds || seconds > maxSeconds) {
        throw ArgumentError("Valid values are between -62135596800 and 253402300799, inclusive.", "seconds");
    }
    return Raw((seconds + kUnixEpochSeconds) * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    if (const auto& source = ClockSource()) {
        double unixSeconds = source();
        // A clock that returns NaN or infinity reads as 1970-01-01.
        if (!std::isfinite(unixSeconds)) unixSeconds = 0;
        // Clamped while still a double, because the cast to an integer is only defined in range.
        // ClampTicks then settles the exact integer limit, which the conversion to double may have
        // rounded.
        const double ticks =
            std::clamp(std::floor(unixSeconds * static_cast<double>(kTicksPerSecond)),
                       -static_cast<double>(kUnixEpochTicks), static_cast<double>(kMaxTicks - kUnixEpochTicks));
        return Raw(ClampTicks(kUnixEpochTicks + static_cast<std::int64_t>(ticks)), DateTimeKind::Utc);
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return Raw(ClampTicks(kUnixEpochTicks + ticks.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// An empty function restores the system clock.
void DateTime::SetClock(std::function<double()> unixSecondsNow) {
    ClockSource() = std::move(unixSecondsNow);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentError("Month must be between one and twelve.", "month");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOf(Ticks()).year;
}

int DateTime::Month() const {
    return CivilOf(Ticks()).month;
}

int DateTime::Day() const {
    return CivilOf(Ticks()).day;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((Ticks() / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = Ticks() / kTicksPerDay;
    // Both sides are day numbers since 0001-01-01; the + 1 makes January 1 day 1.
    return static_cast<int>(days - TicksOfDate(CivilOf(Ticks()).year, 1, 1) / kTicksPerDay) + 1;
}

DateTime DateTime::Date() const {
    return Raw(Ticks() - Ticks() % kTicksPerDay, Kind());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    const std::int64_t current = Ticks();
    // Compares against the room left on each side instead of adding first, so the check itself
    // cannot overflow. AddDays and the other Add functions end here. They shift the stored ticks
    // and keep the Kind, so a Local value plus one day shows the same time of day even across a
    // clock change.
    if (ticks > kMaxTicks - current || ticks < -current) throw ArgumentError(kBadAdd, "value");
    return Raw(current + ticks, Kind());
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(RoundedMillisecondTicks(milliseconds, 1.0));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundedMillisecondTicks(seconds, 1000.0));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(RoundedMillisecondTicks(minutes, 60'000.0));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(RoundedMillisecondTicks(hours, 3'600'000.0));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(RoundedMillisecondTicks(days, 86'400'000.0));
}

DateTime DateTime::ToUniversalTime() const {
    // An Unspecified value is read as local time here, whereas ToLocalTime reads it as UTC.
    // Converting one there and back is therefore not neutral, and ToUnixTimeSeconds follows the
    // reading used here.
    if (Kind() == DateTimeKind::Utc) return *this;
    const ZoneOffset offset = OffsetAtLocal(UnixSecondsOf(Ticks()));
    // Near either end of the range the offset could push the ticks outside it, so the result stops
    // at the limit instead of throwing.
    return Raw(ClampTicks(Ticks() - offset.seconds * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) return *this;
    const ZoneOffset offset = OffsetAtUtc(UnixSecondsOf(Ticks()));
    return Raw(ClampTicks(Ticks() + offset.seconds * kTicksPerSecond), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    return UnixSecondsOf(ToUniversalTime().Ticks());
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    if (format.empty()) format = "G";
    // A single character is always a standard format; custom one-letter formats need the "%"
    // prefix.
    if (format.size() == 1) {
        // "U" is the full form of the same instant in UTC.
        if (format[0] == 'U') {
            AppendCustom(out, ToUniversalTime(), ExpandStandard('U'));
            return out;
        }
        format = ExpandStandard(format[0]);
    }
    AppendCustom(out, *this, format);
    return out;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles)) {
        throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    }
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    // Set before parsing, so on a false return the caller finds MinValue and not its old value.
    result = MinValue;
    ParsedText p;
    if (!ParseText(text, p)) return false;
    const std::int64_t wall = TicksOfDate(p.year, p.month, p.day) +
                              (std::int64_t{p.hour} * 3600 + p.minute * 60 + p.second) * kTicksPerSecond + p.fraction;
    if (!p.hasZone) {
        // Text without a zone keeps its wall time unchanged and is not tied to local time or UTC.
        result = Raw(wall, DateTimeKind::Unspecified);
        return true;
    }
    // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC. An instant
    // outside the range makes the parse fail rather than being clamped.
    const std::int64_t utc = wall - p.offsetSeconds * kTicksPerSecond;
    if (utc < 0 || utc > kMaxTicks) return false;
    const DateTime instant = Raw(utc, DateTimeKind::Utc);
    // The Utc kind is kept only for a "Z" marker with RoundtripKind; a numeric offset, even
    // +00:00, ends in local time.
    result = p.utcMarker && styles == DateTimeStyles::RoundtripKind ? instant : instant.ToLocalTime();
    return true;
}

}  // namespace engine
