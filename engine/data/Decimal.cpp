/*
 * Implements a decimal as an integer with a count of places, doing the intermediate work in 128
 * bits. Parsing and multiplication end in Normalised, which brings the result back to at most 18
 * digits and 18 places or throws. Binary floating-point values enter through printed text and
 * Parse, so they take on the digits a reader would see. Text output rounds first and then places
 * separators into the digits of the integer.
 */
#include "engine/data/Decimal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Errors.h"

namespace engine {

namespace {

constexpr int kMaxScale = 18;
constexpr int64_t kMaxUnits = 999'999'999'999'999'999;  // 18 digits

// Gives 1 for n of zero or less. A signed 128-bit integer holds powers up to 10^38.
__int128 Pow10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n, rounding half away from zero.
__int128 DropPlaces(__int128 value, int n) {
    if (n <= 0) return value;
    const __int128 divisor = Pow10(n);
    const bool negative = value < 0;
    // Rounds the magnitude and restores the sign afterwards, so negative values mirror positive
    // ones. Dropping one place from 1485 leaves 148 with remainder 5; twice 5 reaches 10, so the
    // result is 149, and -1485 gives -149.
    __int128 magnitude = negative ? -value : value;
    __int128 quotient = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor) ++quotient;
    return negative ? -quotient : quotient;
}

// Fits a value of any scale into 18 digits and 18 places, losing the last places first.
Decimal Normalised(__int128 units, int scale) {
    // Gives up decimal places while there are some to lose. Once the scale is 0, whole digits are
    // at stake, and the range check below throws instead.
    while (scale > kMaxScale || (scale > 0 && (units > kMaxUnits || units < -kMaxUnits))) {
        units = DropPlaces(units, 1);
        --scale;
    }
    // A negative scale comes from a positive exponent: "1e3" arrives as 1 with scale -3 and leaves
    // as 1000 with scale 0.
    while (scale < 0) {
        units *= 10;
        ++scale;
        // Leaves as soon as the limit is passed, which keeps the 128-bit value from overflowing;
        // the check below then throws.
        if (units > kMaxUnits || units < -kMaxUnits) break;
    }
    if (units > kMaxUnits || units < -kMaxUnits) throw ArgumentOutOfRangeError("value", "Value was too large.");
    return Decimal(int64_t(units), scale);
}

std::string FromPrintf(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

Decimal::Decimal(int64_t units, int scale) : units_(units), scale_(scale) {
    if (scale < 0 || scale > kMaxScale) throw ArgumentOutOfRangeError("scale", "Scale must be from 0 to 18.");
}

Decimal Decimal::FromDouble(double value) {
    // Infinity and NaN would print as words and fail in Parse as a format error; this reports them
    // as a range error.
    if (!std::isfinite(value)) throw ArgumentOutOfRangeError("value", "Value was either too large or too small.");
    return Parse(FromPrintf("%.15g", value));
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw ArgumentOutOfRangeError("value", "Value was either too large or too small.");
    // Seven digits hide the error that widening would reveal: 0.7f is about 0.69999999 as a double
    // but prints as "0.7".
    return Parse(FromPrintf("%.7g", double(value)));
}

Decimal Decimal::Parse(std::string_view text) {
    const auto bad = [&] { return FormatError("Not a decimal number: '" + std::string(text) + "'."); };
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    __int128 units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Leading zeros do not count towards the limit, though those after the point still raise
        // the scale: "0.005" has one digit and three places.
        if (units != 0 || c != '0') ++digits;
        // Allows one digit more than a Decimal holds, so that Normalised can round it away if
        // there is a decimal place to drop; a 19-digit whole number throws there.
        if (digits > 19) throw ArgumentOutOfRangeError("text", "Value was too large: '" + std::string(text) + "'.");
        units = units * 10 + (c - '0');
        if (point) ++scale;
    }
    // Zero also ends with no counted digits, so the scan position tells "0" from an empty text or
    // a lone sign.
    if (digits == 0 && units == 0 && (i == 0 || (i == 1 && (negative || text[0] == '+')))) throw bad();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // strtol needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string exponentText(text.substr(i + 1));
        char* end = nullptr;
        const long exponent = std::strtol(exponentText.c_str(), &end, 10);
        if (exponentText.empty() || *end != '\0' || exponent > 40 || exponent < -40) throw bad();
        scale -= int(exponent);
        // Marks the whole text as consumed, so the check for leftover characters passes.
        i = text.size();
    }
    if (i != text.size()) throw bad();
    return Normalised(negative ? -units : units, scale);
}

double Decimal::ToDouble() const {
    return std::strtod(ToString().c_str(), nullptr);
}

Decimal operator*(Decimal a, Decimal b) {
    // The product of two 64-bit integers fits in 128 bits, so nothing is lost before Normalised
    // shortens it.
    return Normalised(__int128(a.units_) * b.units_, a.scale_ + b.scale_);
}

bool operator==(Decimal a, Decimal b) {
    const int scale = std::max(a.scale_, b.scale_);
    // Brings both sides to the larger scale: 1.50 and 1.5 compare as 150 and 150.
    return __int128(a.units_) * Pow10(scale - a.scale_) == __int128(b.units_) * Pow10(scale - b.scale_);
}

Decimal Decimal::Rounded(int decimals) const {
    if (decimals < 0 || decimals > kMaxScale) throw ArgumentOutOfRangeError("decimals", "Decimals must be 0-18.");
    // A value with fewer places is scaled up, 1.5 to two places giving 150 units; one with more
    // loses places below, 1.485 giving 149.
    if (decimals >= scale_) return Normalised(__int128(units_) * Pow10(decimals - scale_), decimals);
    return Decimal(int64_t(DropPlaces(units_, scale_ - decimals)), decimals);
}

std::string Decimal::ToString() const {
    return ToText(scale_, ".", "");
}

std::string Decimal::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    const char kind = char(std::toupper(static_cast<unsigned char>(format[0])));
    // Two places apply when the letter stands alone, so "N" means "N2".
    int decimals = 2;
    if (format.size() > 1) {
        const std::string places(format.substr(1));
        char* end = nullptr;
        const long n = std::strtol(places.c_str(), &end, 10);
        if (*end != '\0' || n < 0 || n > kMaxScale) throw FormatError("Format specifier was invalid.");
        decimals = int(n);
    }
    if (kind == 'N') return ToText(decimals, ".", ",");
    if (kind == 'F') return ToText(decimals, ".", "");
    throw FormatError("Format specifier was invalid.");
}

std::string Decimal::ToText(int decimals, std::string_view decimalSeparator, std::string_view groupSeparator) const {
    // The sign is read from the rounded value, so -0.004 to two places prints "0.00" without a
    // minus.
    const Decimal rounded = Rounded(decimals);
    const bool negative = rounded.units_ < 0;
    std::string digits = std::to_string(negative ? -rounded.units_ : rounded.units_);
    // Pads with zeros until one digit stands before the point: 5 units with two places become
    // "005", which prints as 0.05.
    if (int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1) - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - size_t(decimals));
    std::string out;
    if (negative) out += '-';
    for (size_t k = 0; k < whole.size(); ++k) {
        // Puts a separator where the digits left are a multiple of three: in "1234567" before the
        // 2 and the 5, never before the first digit.
        if (k > 0 && !groupSeparator.empty() && (whole.size() - k) % 3 == 0) out += groupSeparator;
        out += whole[k];
    }
    if (decimals > 0) {
        out += decimalSeparator;
        out += digits.substr(whole.size());
    }
    return out;
}

}  // namespace engine
