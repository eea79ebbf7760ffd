/*
 * Formats a Vector4 as text with two decimals, so values that compare unequal can still print
 * alike.
 */
#include "engine/math/Vector4.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector4::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << v.ToString();
}

}  // namespace engine
