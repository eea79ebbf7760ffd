/*
 * Evaluates a smooth curve through control points and lets callers address it by share of its
 * world length instead of by raw curve parameter. Refresh samples the curve in world space and
 * stores a table that pairs parameters with running distances. ParameterAt reads that table
 * backwards, from distance to parameter, and Evaluate feeds the result to the curve and tangent
 * formulas. CalculateLength, Evaluate and Travel call Refresh first, because the table must match
 * the current points and matrix.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

FW_REGISTER_COMPONENT(SplineComputer, FW_PROPERTY("points", &SplineComputer::GetPoints, &SplineComputer::SetPoints))

namespace {

// Table entries per curve segment: enough that the chord sum stays within a fraction of a percent of the arc on
// the tight bends a tube has.
constexpr int kSamplesPerSegment = 32;

/// The four points that shape segment i. Past the ends the last step is mirrored, so the curve leaves each end
/// along its first chord (a two-point path is a straight line at even speed).
struct Span {
    Vector3 p0, p1, p2, p3;
};

// Needs at least two points, since the mirrored ends read a neighbour. With points at x = 0 and x
// = 2, index -1 gives 2 * 0 - 2 = -2 and index 2 gives 2 * 2 - 0 = 4.
Span SpanOf(const std::vector<Vector3>& points, int i) {
    const int last = int(points.size()) - 1;
    auto at = [&](int k) {
        if (k < 0) return 2.0f * points[0] - points[1];
        if (k > last) return 2.0f * points[size_t(last)] - points[size_t(last - 1)];
        return points[size_t(k)];
    };
    return {at(i - 1), at(i), at(i + 1), at(i + 2)};
}

}  // namespace

// Marks the table as stale; the rebuild waits for the next query.
void SplineComputer::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

// The whole part of t picks the segment and the rest is the position in it. The clamp lets t equal
// the segment count: with four points, t = 3 gives i = 2 and u = 1, the last point. Needs at least
// two points.
Vector3 SplineComputer::CurvePoint(float t) const {
    const int segments = int(points_.size()) - 1;
    const int i = std::clamp(int(std::floor(t)), 0, segments - 1);
    const float u = t - float(i);
    const Span s = SpanOf(points_, i);
    // Catmull-Rom cubic: u = 0 gives p1 and u = 1 gives p2, so the curve passes through its
    // control points.
    return 0.5f * ((2.0f * s.p1) + (s.p2 - s.p0) * u + (2.0f * s.p0 - 5.0f * s.p1 + 4.0f * s.p2 - s.p3) * (u * u) +
                   (3.0f * s.p1 - s.p0 - 3.0f * s.p2 + s.p3) * (u * u * u));
}

// Derivative of CurvePoint by t, in local space and not normalized. Its coefficients must stay in
// step with those in CurvePoint.
Vector3 SplineComputer::CurveTangent(float t) const {
    const int segments = int(points_.size()) - 1;
    const int i = std::clamp(int(std::floor(t)), 0, segments - 1);
    const float u = t - float(i);
    const Span s = SpanOf(points_, i);
    return 0.5f * ((s.p2 - s.p0) + (2.0f * s.p0 - 5.0f * s.p1 + 4.0f * s.p2 - s.p3) * (2.0f * u) +
                   (3.0f * s.p1 - s.p0 - 3.0f * s.p2 + s.p3) * (3.0f * u * u));
}

void SplineComputer::Refresh() const {
    const Matrix4x4& m = GetTransform()->GetLocalToWorldMatrix();
    // Distances are measured in world space, so a changed matrix makes the table stale just as new
    // points do.
    if (!dirty_ && m == tableMatrix_) return;
    dirty_ = false;
    tableMatrix_ = m;
    tableParameters_.clear();
    tableDistances_.clear();
    length_ = 0;
    // Leaves empty tables and a zero length, which ParameterAt and Travel test before they look up
    // or divide.
    if (points_.size() < 2) return;
    const int segments = int(points_.size()) - 1;
    const int entries = segments * kSamplesPerSegment;
    tableParameters_.reserve(size_t(entries) + 1);
    tableDistances_.reserve(size_t(entries) + 1);
    Vector3 previous = m.MultiplyPoint3x4(CurvePoint(0));
    tableParameters_.push_back(0);
    tableDistances_.push_back(0);
    // Three points give 2 * 32 = 64 steps and 65 entries, counting the one for t = 0 added above.
    for (int k = 1; k <= entries; ++k) {
        const float t = float(k) / float(kSamplesPerSegment);
        const Vector3 p = m.MultiplyPoint3x4(CurvePoint(t));
        length_ += Vector3::Distance(previous, p);
        previous = p;
        tableParameters_.push_back(t);
        tableDistances_.push_back(length_);
    }
}

float SplineComputer::ParameterAt(float percent) const {
    if (length_ <= 0) return 0;
    const float s = Mathf::Clamp01(percent) * length_;
    // Finds the first entry beyond s and interpolates from the one before. With distances 0, 1, 3
    // and s = 2, the result lies halfway between the second and third parameters.
    auto it = std::upper_bound(tableDistances_.begin(), tableDistances_.end(), s);
    // At percent 1 no entry exceeds s, so the end of the curve is returned.
    if (it == tableDistances_.end()) return tableParameters_.back();
    const size_t hi = size_t(it - tableDistances_.begin());
    if (hi == 0) return 0;
    const size_t lo = hi - 1;
    const float span = tableDistances_[hi] - tableDistances_[lo];
    const float f = span > 0 ? (s - tableDistances_[lo]) / span : 0;
    return tableParameters_[lo] + (tableParameters_[hi] - tableParameters_[lo]) * f;
}

float SplineComputer::CalculateLength(float from, float to) const {
    Refresh();
    // Percent is a share of length, so no lookup is needed: 0.75 to 0.25 on a length of 8 gives 4,
    // whichever comes first.
    return std::fabs(Mathf::Clamp01(to) - Mathf::Clamp01(from)) * length_;
}

SplineSample SplineComputer::Evaluate(float percent) const {
    Refresh();
    SplineSample sample;
    const Matrix4x4& m = tableMatrix_;
    Vector3 up = m.MultiplyVector(Vector3::up()).Normalized();
    if (up == Vector3::zero()) up = Vector3::up();
    if (points_.empty()) {
        sample.position = m.MultiplyPoint3x4(Vector3::zero());
    } else if (points_.size() == 1) {
        sample.position = m.MultiplyPoint3x4(points_[0]);
    } else {
        const float t = ParameterAt(percent);
        sample.position = m.MultiplyPoint3x4(CurvePoint(t));
        Vector3 forward = m.MultiplyVector(CurveTangent(t)).Normalized();
        // Coincident control points leave no tangent: fall back to the chord of the whole path.
        if (forward == Vector3::zero())
            forward = (m.MultiplyPoint3x4(points_.back()) - m.MultiplyPoint3x4(points_.front())).Normalized();
        // When the chord is zero too, as on a closed path, the sample keeps its default forward.
        if (forward != Vector3::zero()) sample.forward = forward;
    }
    // A path running along the object's up takes the object's forward as its up hint instead.
    const Vector3 hint =
        Vector3::Cross(sample.forward, up).Magnitude() > 1e-4f ? up : m.MultiplyVector(Vector3::forward()).Normalized();
    sample.rotation = Quaternion::LookRotation(sample.forward, hint);
    return sample;
}

float SplineComputer::Travel(float from, float distance, SplineDirection direction) const {
    Refresh();
    const float start = Mathf::Clamp01(from);
    if (length_ <= 0) return start;
    const float sign = direction == SplineDirection::Forward ? 1.0f : -1.0f;
    // Returns a percent and stops at the ends: on a length of 10, going back 3 from 0.5 gives 0.2,
    // and going forward 8 gives 1.
    return Mathf::Clamp01(start + sign * distance / length_);
}

}  // namespace engine
