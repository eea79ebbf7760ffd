#include "engine/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace engine {

// Slab test: the ray is inside the box between the latest entry and the earliest exit over the three axes.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tMin = Mathf::NegativeInfinity;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float toCenter = center[axis] - ray.origin[axis];
        float extent = extents[axis];
        float dir = ray.direction[axis];
        if (std::fabs(dir) < 1e-20f) {
            // Parallel to this slab (1 / dir would overflow): a hit only if the origin lies within it.
            if (toCenter + extent < 0.0f || toCenter - extent > 0.0f) return false;
            continue;
        }
        float inv = 1.0f / dir;
        float t0 = (toCenter - extent) * inv;
        float t1 = (toCenter + extent) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        if (tMin > tMax || tMax < 0.0f) return false;
    }
    distance = tMin;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
