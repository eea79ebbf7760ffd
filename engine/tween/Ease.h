#pragma once
// Easing curves of the tweening library: the standard Penner shapes the game's timings were tuned with.
#include <cstdint>

namespace engine {

/// Shape of a tween's progress over its duration. `Unset` means the library's default, OutQuad.
enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};

/// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far the Back eases overshoot when no overshoot is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for linear progress `t` in [0, 1]: 0 at 0 and 1 at 1; Back eases leave [0, 1] in between.
/// `overshoot` only affects the Back eases.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
