/*
 * Streams a Color32 as decimal RGBA text; widening to int stops uint8_t channels printing as
 * characters.
 */
#include "engine/math/Color32.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

}  // namespace engine
