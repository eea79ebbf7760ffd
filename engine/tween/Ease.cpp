/*
 * Turns linear progress into eased progress with one closed formula per ease, keeping no state.
 * The in-out curves are split at t = 0.5: the first half is a shrunken ease-in, the second its
 * mirrored ease-out, and both meet at 0.5. `t` is not clamped here.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        // Shares the OutQuad formula, so it has to change together with kDefaultEase.
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // `u` falls from 1 at t = 0.5 to 0 at t = 1. For t = 0.75 it is 0.5, giving 1 - 0.25 *
            // 0.5 = 0.875.
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InCirc:
            // The fmax keeps a `t` slightly above 1 from handing sqrt a negative number, which
            // would give NaN.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - u * u))) * 0.5f;
            }
            float u = -2.0f * t + 2.0f;
            return (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
        }
        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1), about 0.63 with the default:
            // the value first backs away from its goal.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to stay visible:
            // 1.70158 becomes about 2.595, and t = 0.25 gives about -0.0997.
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) * 0.5f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
        }
    }
    // Reached only by a value that is no enumerator, such as a cast integer, which is then treated
    // as linear.
    return t;
}

}  // namespace engine
