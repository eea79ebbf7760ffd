#pragma once
// One key of an AnimationCurve.

namespace engine {

/// A point of a curve with its slopes. Tangents are slopes (value per unit of time); an infinite tangent makes
/// the segment on that side a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;        ///< position on the curve's time axis
    float value = 0.0f;       ///< value at that time
    float inTangent = 0.0f;   ///< slope arriving at the key from the left
    float outTangent = 0.0f;  ///< slope leaving the key to the right

    /// A key of value 0 at time 0 with flat tangents.
    constexpr Keyframe() = default;
    /// A key with flat tangents.
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    /// A key with the given slopes.
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    /// Exact comparison of all four fields.
    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

}  // namespace engine
