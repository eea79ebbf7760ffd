/*
 * Prints a plane as its normal followed by its signed distance.
 */
#include "engine/math/Plane.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Plane& p) {
    return os << "(normal:" << p.normal << ", distance:" << p.distance << ')';
}

}  // namespace engine
