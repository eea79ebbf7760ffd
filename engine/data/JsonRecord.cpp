#include "engine/data/JsonRecord.h"

#include <charconv>

namespace engine::json_detail {

double FloatForJson(float value) noexcept {
    if (!std::isfinite(value)) return value;
    char text[32];
    // Scientific form gives the float's shortest digits; the plain form writes big whole floats digit for digit.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    double widened = 0.0;
    std::from_chars(text, written.ptr, widened);
    // Two roundings could in theory miss the float; the exact widening always reads back.
    return static_cast<float>(widened) == value ? widened : static_cast<double>(value);
}

}  // namespace engine::json_detail
