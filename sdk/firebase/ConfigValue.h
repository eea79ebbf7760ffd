#pragma once
// One remote-configuration value as the service delivers it: a text with typed views.
//
// Every view reads the same text: BooleanValue accepts "1", "true", "t", "yes", "y", "on" and "0", "false", "f",
// "no", "n", "off" and the empty text (case-insensitive); LongValue a whole number in the 64-bit range;
// DoubleValue any invariant-culture number. Any other text raises engine::FormatError out of the view.
#include <cstdint>
#include <string>

namespace sdk {

class ConfigValue {
public:
    /// The empty value (what the service gives for a key it does not hold).
    ConfigValue() = default;
    /// A value with this text.
    explicit ConfigValue(std::string text) : text_(std::move(text)) {}

    /// The boolean view; throws engine::FormatError ("ConfigValue 'x' is not a boolean value") for other text.
    bool BooleanValue() const;
    /// The 64-bit integer view; throws engine::FormatError when the text is not a whole number in range.
    int64_t LongValue() const;
    /// The double view; throws engine::FormatError when the text is not a number.
    double DoubleValue() const;
    /// The text as delivered.
    const std::string& StringValue() const { return text_; }

private:
    std::string text_;
};

}  // namespace sdk
