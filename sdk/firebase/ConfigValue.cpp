/*
 * Converts the stored text anew on each call and throws FormatError, quoting the text, when it
 * does not fit the view. Nothing is trimmed or cached, and the views judge independently: "1"
 * passes all three, while the empty text is false as a boolean but throws as a number.
 */
#include "sdk/firebase/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/Errors.h"

namespace sdk {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // bytes above 127 have where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
    const std::string lower = Lower(text_);
    if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
    if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
    throw engine::FormatError("ConfigValue '" + text_ + "' is not a boolean value");
}

int64_t ConfigValue::LongValue() const {
    std::string_view text = text_;
    // std::from_chars takes a leading minus but no plus, so one plus is dropped first: "+5" reads
    // as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first unusable character, so end must reach the end of the text: "1e3"
    // stops after the 1 and throws.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw engine::FormatError("ConfigValue '" + text_ + "' is not a long value");
    return value;
}

double ConfigValue::DoubleValue() const {
    std::string_view text = text_;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw engine::FormatError("ConfigValue '" + text_ + "' is not a double value");
    return value;
}

}  // namespace sdk
