#include "engine/tween/TweenPlugins.h"

#include <algorithm>

namespace engine::detail {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
}  // namespace

float PunchFactor(float u, float vibrato, float duration, float elasticity) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Swing points: 0, +1, then alternating sides with shrinking size, and rest at the last.
    const int points = std::max(2, int(std::nearbyint(vibrato * duration)));
    auto point = [&](int i) -> float {
        if (i <= 0 || i >= points) return 0.0f;
        const float size = 1.0f - float(i - 1) / float(points - 1);
        return (i % 2 == 1) ? size : -size * elasticity;
    };
    const float x = u * float(points);
    const int k = std::min(int(x), points - 1);
    const float f = x - float(k);
    const float a = point(k), b = point(k + 1);
    // The first swing leaves at full speed; the others turn smoothly at each end.
    const float s = k == 0 ? std::sin(f * kHalfPi) : -0.5f * (std::cos(kPi * f) - 1.0f);
    return a + (b - a) * s;
}

}  // namespace engine::detail
