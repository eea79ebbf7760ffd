#pragma once
// A decimal number: a 64-bit integer and a count of decimal places, so prices keep their cents exactly
// (0.99 × 1.5 is 1.485, which rounds to 1.49, where doubles would give 1.48499...).
//
// Conversions from binary floats keep the digits a reader sees: 15 significant digits of a double, 7 of a float.
// Rounding for display is half away from zero. Products that would pass 18 significant digits drop their last
// places, rounded.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
public:
    /// Zero.
    constexpr Decimal() = default;
    /// `units` × 10^-`scale`; `scale` from 0 to 18 (throws ArgumentOutOfRangeError otherwise).
    Decimal(int64_t units, int scale);

    ///@name Conversion
    /// The double's 15 significant digits.
    static Decimal FromDouble(double value);
    /// The float's 7 significant digits.
    static Decimal FromFloat(float value);
    /// Reads "-12.345" (an optional sign, digits, an optional point and decimals, an optional exponent); throws
    /// FormatError for other text and ArgumentOutOfRangeError beyond 18 digits.
    static Decimal Parse(std::string_view text);
    double ToDouble() const;

    ///@name Parts
    int64_t Units() const { return units_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return units_ < 0; }

    ///@name Arithmetic
    friend Decimal operator*(Decimal a, Decimal b);
    /// Compares values, whatever their scale (1.50 == 1.5).
    friend bool operator==(Decimal a, Decimal b);
    /// Rounded to `decimals` places (0-18), half away from zero.
    Decimal Rounded(int decimals) const;

    ///@name Text
    /// Every place kept ("1.485", "2.50").
    std::string ToString() const;
    /// "N<d>" (grouped thousands) or "F<d>" (no grouping) with the invariant culture's "," and "."; throws
    /// FormatError for other formats.
    std::string ToString(std::string_view format) const;
    /// Rounded to `decimals` places, with `groupSeparator` between each three integer digits (none when empty).
    std::string ToText(int decimals, std::string_view decimalSeparator, std::string_view groupSeparator) const;

private:
    int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace engine
