/*
 * Gives the math tests comparisons that pass within a tolerance and print both values when they
 * fail. The Near overloads take the differences of their type's components, let AllNear judge them
 * and pass the verdict to Report, which words the failure through the matching Describe.
 * SameRotation judges by an angle instead and ends in Report as well.
 */
#pragma once
// Tolerance comparisons for the math unit tests, printing both values on failure.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::mathtest {

// Full precision: the types' own printing rounds to a few decimals.
inline std::string Describe(std::initializer_list<float> components) {
    std::ostringstream s;
    // Nine significant digits are enough to tell any two different floats apart, so a failure does
    // not print two equal-looking values.
    s.precision(9);
    s << '(';
    const char* separator = "";
    for (float c : components) {
        s << separator << c;
        separator = ", ";
    }
    s << ')';
    return s.str();
}
inline std::string Describe(float f) {
    // The braces choose the initializer_list overload; a plain f would call this same function
    // again without end.
    return Describe({f});
}
inline std::string Describe(Vector2 v) {
    return Describe({v.x, v.y});
}
inline std::string Describe(Vector3 v) {
    return Describe({v.x, v.y, v.z});
}
inline std::string Describe(Vector4 v) {
    return Describe({v.x, v.y, v.z, v.w});
}
inline std::string Describe(Quaternion q) {
    return Describe({q.x, q.y, q.z, q.w});
}
inline std::string Describe(Color c) {
    return Describe({c.r, c.g, c.b, c.a});
}
inline std::string Describe(const Matrix4x4& m) {
    std::ostringstream s;
    s.precision(9);
    // The line break starts the matrix on a line of its own within the failure message.
    s << '\n' << m;
    return s.str();
}

// The Describe overloads have to be declared above this template: they are in mathtest while the
// math types are in engine, so a later one would not be found.
template <class T>
::testing::AssertionResult Report(bool ok, const T& actual, const T& expected, float tolerance) {
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << " is not within " << tolerance << " of "
                                         << Describe(expected);
}

inline bool AllNear(std::initializer_list<float> differences, float tolerance) {
    for (float d : differences) {
        // Written as a negated <= so that NaN fails: a comparison with NaN is false, and a test
        // for > would let it pass. Two equal infinities fail too, since their difference is NaN. A
        // difference of exactly the tolerance passes.
        if (!(std::fabs(d) <= tolerance)) return false;
    }
    return true;
}

inline ::testing::AssertionResult Near(float actual, float expected, float tolerance = 1e-4f) {
    return Report(AllNear({actual - expected}, tolerance), actual, expected, tolerance);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    return Report(AllNear({actual.x - expected.x, actual.y - expected.y}, tolerance), actual, expected, tolerance);
}

// The tolerance is absolute and holds for each component by itself, so the distance between two
// vectors that pass can be up to about 1.7 times as large.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    Vector3 d = actual - expected;
    return Report(AllNear({d.x, d.y, d.z}, tolerance), actual, expected, tolerance);
}

inline ::testing::AssertionResult Near(Vector4 actual, Vector4 expected, float tolerance = 1e-4f) {
    Vector4 d = actual - expected;
    return Report(AllNear({d.x, d.y, d.z, d.w}, tolerance), actual, expected, tolerance);
}

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f) {
    return Report(AllNear({actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a},
                          tolerance),
                  actual, expected, tolerance);
}

/// Component-wise: q and -q differ here (use SameRotation when only the rotation matters).
inline ::testing::AssertionResult Near(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    return Report(AllNear({actual.x - expected.x, actual.y - expected.y, actual.z - expected.z, actual.w - expected.w},
                          tolerance),
                  actual, expected, tolerance);
}

/// The same rotation within toleranceDegrees, whatever the sign of the quaternions.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float toleranceDegrees = 0.01f) {
    // In double: a float acos cannot resolve angles below about 0.04° near a dot of 1.
    const double a[] = {actual.x, actual.y, actual.z, actual.w};
    const double b[] = {expected.x, expected.y, expected.z, expected.w};
    double dot = 0.0, na = 0.0, nb = 0.0;
    for (int i = 0; i < 4; ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    // Dividing by both lengths lets quaternions that are not of unit length be compared, and fabs
    // makes q and -q agree. A zero quaternion gives NaN here, which fails the comparison below.
    double c = std::fabs(dot) / std::sqrt(na * nb);
    // c is the cosine of half the angle between the rotations, hence the doubling: for a quarter
    // turn against identity c is 0.7071, acos gives 45 degrees and the result is 90. Rounding can
    // lift c just above 1, where acos would return NaN, so it is capped.
    double angle = 2.0 * std::acos(c > 1.0 ? 1.0 : c) * 57.29577951308232;
    return Report(angle <= toleranceDegrees, actual, expected, toleranceDegrees);
}

inline ::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    bool ok = true;
    // Goes through all 16 elements by flat index; after the first miss the && skips the remaining
    // comparisons.
    for (int i = 0; i < 16; ++i)
        ok = ok && AllNear({actual[i] - expected[i]}, tolerance);
    return Report(ok, actual, expected, tolerance);
}

}  // namespace engine::mathtest
