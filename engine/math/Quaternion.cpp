#include "engine/math/Quaternion.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// Rotation matrix given by its three columns (the images of right, up and forward), row-major m[row][col].
struct Basis {
    float m[3][3];
};

// Shoemake's conversion: from the trace when it is positive, else from the largest diagonal term, so the
// square root never sees a small number. The sign of the result follows the original engine (w >= 0 on the
// trace path, the largest vector component positive otherwise).
Quaternion ToQuaternion(const Basis& b) {
    const auto& m = b.m;
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);
        q.w = 0.5f * root;
        root = 0.5f / root;
        q.x = (m[2][1] - m[1][2]) * root;
        q.y = (m[0][2] - m[2][0]) * root;
        q.z = (m[1][0] - m[0][1]) * root;
    } else {
        int i = 0;
        if (m[1][1] > m[0][0]) i = 1;
        if (m[2][2] > m[i][i]) i = 2;
        int j = (i + 1) % 3;
        int k = (j + 1) % 3;
        float root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
        float v[3];
        v[i] = 0.5f * root;
        root = 0.5f / root;
        q.w = (m[k][j] - m[j][k]) * root;
        v[j] = (m[j][i] + m[i][j]) * root;
        v[k] = (m[k][i] + m[i][k]) * root;
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
    }
    return Quaternion::Normalize(q);
}

Basis FromColumns(Vector3 x, Vector3 y, Vector3 z) {
    return Basis{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
}

// Möller and Hughes, "Efficiently Building a Matrix to Rotate One Vector to Another" (1999); from and to are unit.
// The nearly parallel case reflects twice through a helper axis, which also fixes which axis an opposite pair
// turns about (the helper is the axis along which `from` is smallest).
Basis FromToMatrix(Vector3 from, Vector3 to) {
    Basis r{};
    auto& m = r.m;
    Vector3 v = Vector3::Cross(from, to);
    float e = Vector3::Dot(from, to);
    float f = e < 0.0f ? -e : e;
    if (f > 1.0f - 0.000001f) {
        Vector3 ax(std::fabs(from.x), std::fabs(from.y), std::fabs(from.z));
        Vector3 helper;
        if (ax.x < ax.y) {
            helper = ax.x < ax.z ? Vector3::right() : Vector3::forward();
        } else {
            helper = ax.y < ax.z ? Vector3::up() : Vector3::forward();
        }
        Vector3 u = helper - from;
        Vector3 w = helper - to;
        float c1 = 2.0f / Vector3::Dot(u, u);
        float c2 = 2.0f / Vector3::Dot(w, w);
        float c3 = c1 * c2 * Vector3::Dot(u, w);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] = -c1 * u[i] * u[j] - c2 * w[i] * w[j] + c3 * w[i] * u[j];
            }
            m[i][i] += 1.0f;
        }
    } else {
        float h = 1.0f / (1.0f + e);
        float hvx = h * v.x;
        float hvz = h * v.z;
        float hvxy = hvx * v.y;
        float hvxz = hvx * v.z;
        float hvyz = hvz * v.y;
        m[0][0] = e + hvx * v.x;
        m[0][1] = hvxy - v.z;
        m[0][2] = hvxz + v.y;
        m[1][0] = hvxy + v.z;
        m[1][1] = e + h * v.y * v.y;
        m[1][2] = hvyz - v.x;
        m[2][0] = hvxz - v.y;
        m[2][1] = hvyz + v.x;
        m[2][2] = e + hvz * v.z;
    }
    return r;
}

// Degrees into [0, 360). Like the original, an angle less than 1e-4 rad below a full turn is float noise
// around 0 rather than a real 359.99...; the original leaves it slightly negative, we read it as 0.
float WrapDegrees(float degrees) {
    constexpr float kNoise = 0.0001f * Mathf::Rad2Deg;
    float a = std::fmod(degrees, 360.0f);
    if (a < -kNoise) {
        a += 360.0f;
    } else if (a > 360.0f - kNoise) {
        a -= 360.0f;
    }
    if (a < 0.0f || a >= 360.0f) a = 0.0f;
    return a + 0.0f;  // -0 reads as 0
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx);
    float cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    // (about Y) * (about X) * (about Z), expanded.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    float n = Dot(*this, *this);
    if (n == 0.0f) return Vector3::zero();
    float s = 2.0f / n;  // tolerates a rotation that drifted off unit length
    float xx = x * x * s, yy = y * y * s, zz = z * z * s;
    float xy = x * y * s, xz = x * z * s, yz = y * z * s;
    float wx = w * x * s, wy = w * y * s, wz = w * z * s;
    // Rotation matrix entries for R = Ry * Rx * Rz: m12 = -sin(x), m02 / m22 give y, m10 / m11 give z.
    float m00 = 1.0f - (yy + zz), m01 = xy - wz, m02 = xz + wy;
    float m10 = xy + wz, m11 = 1.0f - (xx + zz), m12 = yz - wx;
    float m22 = 1.0f - (xx + yy);
    float ex, ey, ez;
    constexpr float kGimbal = 1.0f - 2e-6f;
    if (std::fabs(m12) < kGimbal) {
        ex = std::atan2(-m12, std::sqrt(m10 * m10 + m11 * m11));
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (m12 < 0.0f) {
        // Pitched straight down: only y - z is defined; keep it all in y.
        ex = Mathf::PI * 0.5f;
        ey = std::atan2(m01, m00);
        ez = 0.0f;
    } else {
        // Pitched straight up: only y + z is defined.
        ex = -Mathf::PI * 0.5f;
        ey = std::atan2(-m01, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);  // sin of the half angle, precise near identity
    float radians = 2.0f * std::atan2(s, q.w);
    angle = radians * Mathf::Rad2Deg;
    if (std::fabs(radians) <= 0.000001f || s <= 0.000001f) {
        axis = Vector3::right();
        return;
    }
    axis = {q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    float mag = forward.Magnitude();
    if (mag < Vector3::kEpsilon) return identity();
    Vector3 z = forward / mag;
    Vector3 x = Vector3::Cross(upwards, z);
    float xMag = x.Magnitude();
    if (xMag < Vector3::kEpsilon) return ToQuaternion(FromToMatrix(Vector3::forward(), z));
    x = x / xMag;
    Vector3 y = Vector3::Cross(z, x);
    return ToQuaternion(FromColumns(x, y, z));
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    float fromMag = fromDirection.Magnitude();
    float toMag = toDirection.Magnitude();
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity();
    return ToQuaternion(FromToMatrix(fromDirection / fromMag, toDirection / toMag));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {  // q and -q are the same rotation: go the shorter way
        dot = -dot;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    if (dot > 0.9995f) {
        // Nearly the same rotation: sin(angle) is too small to divide by, and a lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        float angle = std::acos(dot);
        float invSin = 1.0f / std::sin(angle);
        wa = std::sin((1.0f - t) * angle) * invSin;
        wb = std::sin(t * angle) * invSin;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

std::string Quaternion::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << q.ToString();
}

}  // namespace engine
