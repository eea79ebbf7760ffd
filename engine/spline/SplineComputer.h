#pragma once
// A path through control points: a smooth curve (Catmull-Rom, the end steps mirrored past the ends, so the curve
// starts and ends on them) with an arc-length table. Positions along the path ("percent") are fractions of its
// length, from 0 at the first point to 1 at the last, so equal steps of percent are equal distances along it.
//
// The points are in the object's space (the content field "points"); every query answers in world space, for the
// object's pose at the time of the query (the table is rebuilt when the object moved).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Which way a travel goes along a path.
enum class SplineDirection { Forward, Backward };

/// A point of a path in world space.
struct SplineSample {
    Vector3 position;
    /// Looks along `forward`, with the object's up as the up hint.
    Quaternion rotation = Quaternion::identity();
    /// The unit tangent toward higher percents.
    Vector3 forward{0, 0, 1};
};

class SplineComputer : public Component {
public:
    ///@name Control points (object space)
    const std::vector<Vector3>& GetPoints() const { return points_; }
    /// Sets the points; fewer than two make an empty path (length 0, every sample at the object).
    void SetPoints(std::vector<Vector3> points);

    ///@name Queries (world space)
    /// Length of the path between two percents (each clamped to 0..1), whatever their order.
    float CalculateLength(float from = 0.0f, float to = 1.0f) const;
    /// The point at `percent` (clamped to 0..1).
    SplineSample Evaluate(float percent) const;
    /// The percent reached by going `distance` along the path from `from` in `direction`, clamped to 0..1. A
    /// negative distance goes the other way.
    float Travel(float from, float distance, SplineDirection direction = SplineDirection::Forward) const;

    bool HasEnabledSwitch() const override { return false; }

private:
    /// Curve point and derivative at curve parameter t (0..segments) in object space.
    Vector3 CurvePoint(float t) const;
    Vector3 CurveTangent(float t) const;
    /// Rebuilds the table when the points or the object's pose changed.
    void Refresh() const;
    /// Curve parameter at percent.
    float ParameterAt(float percent) const;

    std::vector<Vector3> points_;

    mutable bool dirty_ = true;
    mutable Matrix4x4 tableMatrix_;
    mutable std::vector<float> tableParameters_;  // curve parameter of each table entry
    mutable std::vector<float> tableDistances_;   // world distance from the start to each entry
    mutable float length_ = 0;
};

}  // namespace engine
