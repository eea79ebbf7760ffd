/*
 * Turns numbers and composite format strings into text by appending to a string. FormatTo scans
 * the format and calls each item's append function, which for numbers leads to AppendInteger or
 * AppendFloating. Those two write plain integers, "D", "X", NaN and infinity themselves and turn
 * other values into a Decimal. AppendNumber then picks the fixed, scientific, general or custom
 * writer for it. Each writer rounds its own copy first and only then writes the sign and digits,
 * because rounding can change both the integer length and whether a sign shows. No state is kept
 * between calls, and malformed formats are reported by throwing FormatError.
 */
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Errors.h"

namespace engine {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// A number as significant decimal digits: value = 0.d1d2d3... * 10^scale. Every format works on this, so
// integers, floats and doubles round the same way: half away from zero on the digits the value prints as.
struct Decimal {
    // Room for the longest input: 20 digits for a 64-bit integer, 17 for the shortest text of a
    // double. Entries at or past count may hold stale digits, so reads that can pass the end go
    // through DigitAt.
    std::array<char, 24> digits{};
    int count = 0;  // 0 means zero; no trailing zeros
    // Position of the decimal point relative to the first digit: 1250 is "125" with scale 4, 0.05
    // is "5" with scale -1. Zero has scale 0.
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return count == 0; }
    // Answers '0' on both sides of the stored digits, so writers can pad without bounds checks:
    // for 0.05, index -1 is the zero just after the point.
    char DigitAt(int i) const { return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '0'; }
    void Trim() {
        while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0')
            --count;
        // Zero keeps one form, count 0 and scale 0, whatever scale it was reached from; the
        // writers use scale without testing for zero first.
        if (count == 0) scale = 0;
    }
};

// The scale is taken before trimming, so trailing zeros survive as scale: 1500 becomes "15" with
// scale 4, and 0 trims to an empty digit list.
Decimal FromMagnitude(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    const auto end = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), magnitude).ptr;
    d.count = static_cast<int>(end - d.digits.data());
    d.scale = d.count;
    d.Trim();
    return d;
}

// The value must be finite: the digit loop runs until it meets the 'e' of scientific text, which
// NaN and infinity don't have. AppendFloating filters them out beforehand.
template <class F>
Decimal FromFloating(F value) {
    // to_chars without a precision gives the shortest digits that read back as the same value.
    char buf[48];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    Decimal d;
    d.negative = std::signbit(value);
    // The sign was taken from signbit, so a leading '-' is stepped over.
    const char* p = buf + (buf[0] == '-');
    for (; *p != 'e'; ++p) {
        if (*p != '.') d.digits[static_cast<std::size_t>(d.count++)] = *p;
    }
    ++p;
    // from_chars accepts a minus sign but not a plus, so the plus has to be skipped by hand.
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    // Scientific text has one digit before the point while Decimal has none, hence the extra one:
    // 1250 prints as 1.25e+03, giving scale 4.
    d.scale = exponent + 1;
    d.Trim();
    return d;
}

// Keeps the first `pos` digits, rounding half away from zero.
void RoundTo(Decimal& d, int pos) {
    if (pos >= d.count) return;
    // The cut lies at least one place above the first digit, so the value is under a tenth of the
    // last kept unit: 0.0006 at two decimals has scale -3 and pos -1, and becomes zero.
    if (pos < 0) {
        d.count = 0;
        d.scale = 0;
        return;
    }
    // The first dropped digit alone decides, since the digits after it can't bring a 4 up to half.
    // At pos 0 this is the leading digit, so 0.006 at two decimals still rounds up to 0.01.
    const bool up = d.digits[static_cast<std::size_t>(pos)] >= '5';
    d.count = pos;
    if (up) {
        int i = pos - 1;
        // A carry runs through trailing nines; they become zeros and are simply cut off by the new
        // count.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            --i;
        // Every kept digit was a nine, or none was kept, so the result is a single 1 one place
        // higher: 9.996 to three digits becomes "1" with scale 2, which is 10.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.scale;
            return;
        }
        ++d.digits[static_cast<std::size_t>(i)];
        d.count = i + 1;
    }
    d.Trim();
}

// A value that rounds to zero prints without a sign ("0.0", not "-0.0").
void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative && !d.IsZero()) out += '-';
}

void AppendIntegerPart(std::string& out, const Decimal& d, bool grouped) {
    if (d.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < d.scale; ++i) {
        out += d.DigitAt(i);
        // Counts the digits still to come, so commas fall by distance from the point: 1234567 gets
        // them with 6 and 3 digits left.
        const int left = d.scale - 1 - i;
        if (grouped && left > 0 && left % 3 == 0) out += ',';
    }
}

void AppendFractionPart(std::string& out, const Decimal& d, int precision) {
    if (precision <= 0) return;
    out += '.';
    // Starts at the scale, which is negative for values such as 0.05; DigitAt then supplies the
    // zeros between the point and the first digit, as well as those after the last.
    for (int i = 0; i < precision; ++i)
        out += d.DigitAt(d.scale + i);
}

void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char buf[8];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::abs(exponent)).ptr;
    // Pads to minDigits but never cuts: with a minimum of 2, exponent 7 prints "07" and 308 prints
    // whole.
    for (auto n = end - buf; n < minDigits; ++n)
        out += '0';
    out.append(buf, end);
}

// "F" and "N": fixed digits after the point.
void AppendFixed(std::string& out, Decimal d, int precision, bool grouped) {
    // The precision is counted from the point, so adding the scale gives the number of digits to
    // keep. The scale must be read again afterwards, since 9.996 gains an integer digit.
    RoundTo(d, d.scale + precision);
    AppendSign(out, d);
    AppendIntegerPart(out, d, grouped);
    AppendFractionPart(out, d, precision);
}

// "E": one digit, the point, `precision` digits and an exponent of at least three digits.
void AppendScientific(std::string& out, Decimal d, int precision, char letter) {
    // The leading digit counts too: 1234.5 with precision 2 keeps "123" and prints 1.23E+003.
    RoundTo(d, precision + 1);
    AppendSign(out, d);
    out += d.DigitAt(0);
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; ++i)
            out += d.DigitAt(i);
    }
    AppendExponent(out, letter, d.IsZero() ? 0 : d.scale - 1, 3);
}

// "G", "R" and the default: at most `digits` significant digits, scientific only for very large or small values.
void AppendGeneral(std::string& out, Decimal d, int digits, char letter) {
    RoundTo(d, digits);
    if (d.IsZero()) {
        out += '0';
        return;
    }
    AppendSign(out, d);
    // Decided after rounding. With 7 digits, 1234567 (scale 7) stays plain and 10000000 (scale 8)
    // becomes 1E+07; 0.0001 (scale -3) stays plain and 0.00001 becomes 1E-05.
    if (d.scale > digits || d.scale < -3) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits.data() + 1, static_cast<std::size_t>(d.count - 1));
        }
        AppendExponent(out, letter, d.scale - 1, 2);
        return;
    }
    if (d.scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out.append(d.digits.data(), static_cast<std::size_t>(d.count));
        return;
    }
    // Trimmed zeros of whole numbers come back here: 1500 holds two digits but has scale 4.
    for (int i = 0; i < d.scale; ++i)
        out += d.DigitAt(i);
    if (d.count > d.scale) {
        out += '.';
        out.append(d.digits.data() + d.scale, static_cast<std::size_t>(d.count - d.scale));
    }
}

///@name Custom formats ("0.00", "#,##0", "0.#%", "+0;-0;zero")

// What one section of a custom format asks for, read before any digit is written.
struct CustomLayout {
    int intPlaceholders = 0;  // '0' and '#' before the point
    int minIntDigits = 0;     // placeholders from the first '0' to the point
    int maxFracDigits = 0;
    int minFracDigits = 0;  // up to the last '0' after the point
    int scaleShift = 0;     // +2 per '%', -3 per comma just left of the point
    // Set by a comma that has an integer placeholder before and after it, as in "#,##0".
    bool grouped = false;
};

// Calls literal(text) for quoted and escaped text and token(c) for every other character of the section.
template <class Literal, class Token>
void WalkCustom(std::string_view section, Literal&& literal, Token&& token) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const auto close = section.find(c, i + 1);
            // A quote with no partner is an error; it isn't taken as a literal character.
            if (close == std::string_view::npos) throw FormatError(kBadFormat);
            literal(section.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= section.size()) throw FormatError(kBadFormat);
            literal(section.substr(++i, 1));
        } else {
            token(section, i);
        }
    }
}

// A comma's meaning depends on what follows, so commas are held in pendingCommas until the next
// placeholder, the point or the end. "#,##0" groups, while "0,," divides by a million through a
// shift of -6.
CustomLayout ReadLayout(std::string_view section) {
    CustomLayout layout;
    bool inFraction = false;
    int firstZero = -1;
    int pendingCommas = 0;
    WalkCustom(
        section, [](std::string_view) {},
        [&](std::string_view s, std::size_t i) {
            const char c = s[i];
            if (c == '0' || c == '#') {
                if (inFraction) {
                    ++layout.maxFracDigits;
                    // The latest '0' sets the minimum, so a '#' before it is forced too: "0.#0"
                    // always shows two decimals.
                    if (c == '0') layout.minFracDigits = layout.maxFracDigits;
                } else {
                    if (c == '0' && firstZero < 0) firstZero = layout.intPlaceholders;
                    if (pendingCommas > 0) layout.grouped = true;
                    pendingCommas = 0;
                    ++layout.intPlaceholders;
                }
            } else if (c == '.' && !inFraction) {
                inFraction = true;
                layout.scaleShift -= 3 * pendingCommas;
                pendingCommas = 0;
            } else if (c == ',' && !inFraction && layout.intPlaceholders > 0) {
                ++pendingCommas;
            } else if (c == '%') {
                layout.scaleShift += 2;
            } else if ((c == 'E' || c == 'e') && layout.intPlaceholders > 0) {
                std::size_t j = i + 1;
                if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
                // Only an E followed by a zero, with or without a sign between, is an exponent;
                // another E is plain text.
                if (j < s.size() && s[j] == '0') throw FormatError("Exponent custom formats are not supported.");
            }
        });
    // Without a point, the end of the section takes its place for trailing commas.
    if (!inFraction) layout.scaleShift -= 3 * pendingCommas;
    // Every placeholder from the first '0' onward must print: "#0#0" has four placeholders, the
    // first zero at index 1, so at least three digits.
    layout.minIntDigits = firstZero < 0 ? 0 : layout.intPlaceholders - firstZero;
    return layout;
}

// Expects a value already scaled and rounded for this layout. The sign goes before the whole
// section, ahead of any literal text it starts with.
void AppendCustomSection(std::string& out, std::string_view section, const CustomLayout& layout, const Decimal& d,
                         bool withSign) {
    if (withSign) AppendSign(out, d);
    // Integer digits, padded to the '0' placeholders; extra digits all go to the first placeholder.
    std::string intDigits(static_cast<std::size_t>(std::max(layout.minIntDigits - std::max(d.scale, 0), 0)), '0');
    // With scale 0 or less nothing is added, so 0.5 under "#.00" prints ".50", while "0.00" gets
    // its zero from the padding.
    for (int i = 0; i < d.scale; ++i)
        intDigits += d.DigitAt(i);
    const int intCount = static_cast<int>(intDigits.size());
    const auto emitDigit = [&](int j) {
        out += intDigits[static_cast<std::size_t>(j)];
        const int left = intCount - 1 - j;
        if (layout.grouped && left > 0 && left % 3 == 0) out += ',';
    };
    // A point with only '#' after it is dropped when no fraction digits remain: 5 under "0.##"
    // prints "5".
    const bool showPoint = layout.minFracDigits > 0 || (layout.maxFracDigits > 0 && d.count > std::max(d.scale, 0));
    int intIndex = 0;
    int fracIndex = 0;
    bool inFraction = false;
    WalkCustom(
        section, [&](std::string_view text) { out += text; },
        [&](std::string_view s, std::size_t i) {
            const char c = s[i];
            if (c == '0' || c == '#') {
                if (inFraction) {
                    const int f = fracIndex++;
                    // Optional places stop after the last stored digit: 1.5 under "0.0##" prints
                    // "1.5". A zero inside the fraction still prints, as in 0.05 under "0.##".
                    if (f < layout.minFracDigits || d.scale + f < d.count) out += d.DigitAt(d.scale + f);
                    return;
                }
                const int k = intIndex++;
                // Aligns placeholders with digits from the right. For 1234 under "00" the first
                // gets j = 2 and writes "123", the second writes "4"; for 7 under "###" j is
                // negative until the last one.
                const int j = intCount - layout.intPlaceholders + k;
                if (k == 0) {
                    for (int x = 0; x <= j; ++x)
                        emitDigit(x);
                } else if (j >= 0) {
                    emitDigit(j);
                }
            } else if (c == '.') {
                if (inFraction) return;
                inFraction = true;
                // With no placeholder before the point, the integer digits are written here: 12.5
                // under ".00" prints "12.50".
                if (layout.intPlaceholders == 0) {
                    for (int x = 0; x < intCount; ++x)
                        emitDigit(x);
                }
                // A percent sign reaches the output as ordinary text; its effect on the value is
                // already in the scale. Commas are swallowed.
                if (showPoint) out += '.';
            } else if (c != ',') {
                out += c;
            }
        });
}

void AppendCustom(std::string& out, const Decimal& value, std::string_view format) {
    // Up to three sections: positive (and every value when alone); negative; zero. An empty one means the first.
    std::array<std::string_view, 3> sections{};
    std::size_t sectionCount = 0;
    std::size_t start = 0;
    // Splits at semicolons outside quotes and escapes, using the same quoting rules as WalkCustom.
    // Text after a third semicolon is ignored.
    for (std::size_t i = 0; i <= format.size() && sectionCount < sections.size(); ++i) {
        if (i == format.size() || format[i] == ';') {
            sections[sectionCount++] = format.substr(start, i - start);
            start = i + 1;
        } else if (format[i] == '\\') {
            if (i + 1 >= format.size()) throw FormatError(kBadFormat);
            ++i;
        } else if (format[i] == '\'' || format[i] == '"') {
            const auto close = format.find(format[i], i + 1);
            if (close == std::string_view::npos) throw FormatError(kBadFormat);
            i = close;
        }
    }
    std::size_t index = 0;
    if (value.IsZero() && sectionCount == 3) {
        index = 2;
    } else if (value.negative && sectionCount >= 2) {
        index = 1;
    }
    const auto sectionText = [&](std::size_t n) { return sections[n].empty() ? sections[0] : sections[n]; };
    CustomLayout layout = ReadLayout(sectionText(index));
    Decimal d = value;
    // Percent and scaling commas only move the point: 0.256 under "0%" goes from scale 0 to 2 and
    // rounds to 26. Zero is left out to keep its scale at 0.
    if (!d.IsZero()) d.scale += layout.scaleShift;
    RoundTo(d, d.scale + layout.maxFracDigits);
    if (d.IsZero() && sectionCount == 3 && index != 2) {
        // A value that rounds to zero takes the zero section.
        index = 2;
        // The zero section has placeholders of its own, so its layout is read anew, and the value
        // is reset to a plain zero without a sign.
        layout = ReadLayout(sectionText(index));
        d = Decimal{};
    }
    // Only the first section (or an empty one standing in for it) adds the minus sign itself.
    const bool withSign = index == 0 || sections[index].empty();
    AppendCustomSection(out, sectionText(index), layout, d, withSign);
}

///@name Standard formats

struct StandardFormat {
    char letter = 0;
    int precision = -1;  // -1 when none is given
};

// A letter followed by up to nine digits is a standard format; anything else is custom.
bool ReadStandard(std::string_view format, StandardFormat& standard) {
    // The length limit keeps the precision at 999999999 or less, which fits an int.
    if (format.empty() || format.size() > 10) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char digit : format.substr(1)) {
            // One character that isn't a digit makes the whole text custom. A lone letter counts
            // as standard even when unknown, and AppendNumber then rejects it.
            if (digit < '0' || digit > '9') return false;
            precision = precision * 10 + (digit - '0');
        }
    }
    standard = {c, precision};
    return true;
}

enum class NumberKind { Integer, Float, Double };

// The shared path of every number format but "D" and "X", which only integers have.
void AppendNumber(std::string& out, const Decimal& d, NumberKind kind, std::string_view format) {
    // The default shows every digit; scientific notation starts past 7 (float) or 15 (double) integer digits.
    const int defaultDigits = kind == NumberKind::Integer ? std::max(d.count, d.scale)
                              : kind == NumberKind::Float ? std::max(d.count, 7)
                                                          : std::max(d.count, 15);
    if (format.empty()) {
        AppendGeneral(out, d, defaultDigits, 'E');
        return;
    }
    StandardFormat standard;
    if (!ReadStandard(format, standard)) {
        AppendCustom(out, d, format);
        return;
    }
    const int p = standard.precision;
    switch (standard.letter) {
        case 'F':
        case 'f':
            AppendFixed(out, d, p < 0 ? 2 : p, false);
            return;
        case 'N':
        case 'n':
            AppendFixed(out, d, p < 0 ? 2 : p, true);
            return;
        case 'P':
        case 'p': {
            Decimal percent = d;
            // Multiplies by 100 by moving the point, with no floating-point error: 0.256 under
            // "P1" prints "25.6 %".
            if (!percent.IsZero()) percent.scale += 2;
            AppendFixed(out, percent, p < 0 ? 2 : p, true);
            out += " %";
            return;
        }
        case 'E':
        case 'e':
            AppendScientific(out, d, p < 0 ? 6 : p, standard.letter);
            return;
        case 'G':
        case 'g':
            // "G0" means the same as "G" without a precision.
            AppendGeneral(out, d, p <= 0 ? defaultDigits : p, standard.letter == 'G' ? 'E' : 'e');
            return;
        case 'R':
        case 'r':
            AppendGeneral(out, d, defaultDigits, 'E');
            return;
        default:
            throw FormatError(kBadSpecifier);
    }
}

template <class F>
void AppendFloating(std::string& out, F value, NumberKind kind, std::string_view format) {
    // Settled before the format is looked at, so NaN and the infinities print the same under any
    // format, even an invalid one.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    StandardFormat standard;
    if (ReadStandard(format, standard) &&
        (standard.letter == 'D' || standard.letter == 'd' || standard.letter == 'X' || standard.letter == 'x')) {
        throw FormatError(kBadSpecifier);
    }
    AppendNumber(out, FromFloating(value), kind, format);
}

// Takes the value twice: magnitude and sign for decimal text, bits for "X". The caller must have
// masked bits to the argument's width.
void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                   std::string_view format) {
    if (format.empty()) {
        char buf[24];
        if (negative) out += '-';
        out.append(buf, std::to_chars(buf, buf + sizeof buf, magnitude).ptr);
        return;
    }
    StandardFormat standard;
    if (ReadStandard(format, standard)) {
        const int p = std::max(standard.precision, 0);
        char buf[24];
        if (standard.letter == 'D' || standard.letter == 'd') {
            if (negative) out += '-';
            const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
            // The precision is a minimum digit count that leaves out the sign: -42 under "D5"
            // prints "-00042".
            for (auto n = end - buf; n < p; ++n)
                out += '0';
            out.append(buf, end);
            return;
        }
        if (standard.letter == 'X' || standard.letter == 'x') {
            // Negative values print their two's complement digits of the argument's width.
            auto end = std::to_chars(buf, buf + sizeof buf, bits, 16).ptr;
            if (standard.letter == 'X') {
                for (char* c = buf; c != end; ++c) {
                    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
                }
            }
            // Zeros are the padding for negative values too, whose digits already fill their
            // width: 255 under "X4" prints "00FF".
            for (auto n = end - buf; n < p; ++n)
                out += '0';
            out.append(buf, end);
            return;
        }
    }
    AppendNumber(out, FromMagnitude(magnitude, negative), NumberKind::Integer, format);
}

///@name Composite format text

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Reads digits at `i` into value (bounded like the original runtime); false when there are none.
bool ReadNumber(std::string_view text, std::size_t& i, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value stays far below int overflow; indexes and widths of a
        // million or more are rejected.
        if (value >= 1'000'000) throw FormatError(kBadFormat);
        ++i;
    }
    return i > start;
}

void SkipBlanks(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

}  // namespace

namespace detail {

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Keeps the low bytes, so an 8-bit -1 prints "FF" under "X" and a 32-bit one "FFFFFFFF". Eight
    // bytes are a separate case because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t mask = bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
    // Negated as unsigned, since the lowest 64-bit value has no positive signed counterpart; it
    // correctly gives 2 to the 63rd.
    const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    AppendInteger(out, magnitude, value < 0, bits & mask, format);
}

void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format) {
    AppendInteger(out, value, false, value, format);
}

// The value stays a float until its digits are made. Widened to double first, 0.1f would print as
// 0.10000000149011612.
void AppendFloat(std::string& out, float value, std::string_view format) {
    AppendFloating(out, value, NumberKind::Float, format);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
    AppendFloating(out, value, NumberKind::Double, format);
}

void AppendBool(std::string& out, bool value) {
    out += value ? "True" : "False";
}

// Text goes straight into out, so a throw midway leaves the part already written there. Format
// builds in a local string, and its caller sees none of it.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    out.reserve(out.size() + format.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            // Copies a whole run up to the next brace; the current character isn't one, so the
            // loop always moves on.
            const auto next = format.find_first_of("{}", i);
            const auto end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        int index = 0;
        // The index must follow the brace directly: "{}" and "{ 0}" both throw. Blanks are allowed
        // only after it and around the alignment.
        if (!ReadNumber(format, i, index)) throw FormatError(kBadFormat);
        SkipBlanks(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipBlanks(format, i);
            const bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            if (!ReadNumber(format, i, alignment)) throw FormatError(kBadFormat);
            if (left) alignment = -alignment;
            SkipBlanks(format, i);
        }
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            const auto close = format.find_first_of("{}", ++i);
            // An item's format ends at the first closing brace and can't contain braces, not even
            // doubled or quoted ones.
            if (close == std::string_view::npos || format[close] == '{') throw FormatError(kBadFormat);
            itemFormat = format.substr(i, close - i);
            i = close;
        }
        if (i >= format.size() || format[i] != '}') throw FormatError(kBadFormat);
        ++i;
        // Tested once the item's syntax has passed, so a malformed item reports the format error
        // even if its index is also too large.
        if (static_cast<std::size_t>(index) >= args.size()) throw FormatError(kBadIndex);

        // Marks where the argument's text begins. The append functions must only add to the end of
        // out, because the width is measured from here.
        const std::size_t start = out.size();
        args[static_cast<std::size_t>(index)].append(out, args[static_cast<std::size_t>(index)].value, itemFormat);
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        const std::size_t length = CountCodePoints(std::string_view(out).substr(start));
        // Alignment is a minimum width and never cuts: "abc" under "{0,5}" gets two spaces in
        // front, under "{0,-5}" two behind.
        if (length < width) {
            if (alignment > 0) {
                out.insert(start, width - length, ' ');
            } else {
                out.append(width - length, ' ');
            }
        }
    }
}

}  // namespace detail

std::string ToString(float value) {
    // The empty format selects the default general style with all the shortest round-trip digits.
    return ToString(value, {});
}

std::string ToString(double value) {
    return ToString(value, {});
}

std::string ToString(float value, std::string_view format) {
    std::string out;
    detail::AppendFloat(out, value, format);
    return out;
}

std::string ToString(double value, std::string_view format) {
    std::string out;
    detail::AppendDouble(out, value, format);
    return out;
}

}  // namespace engine
