#pragma once
// Internal: value packing and the plugin templates behind the shortcuts. A plugin reads a start value from its
// target, and writes start + change × eased progress back, through an accessor type:
//     struct LocalPositionAccess {
//         static Vector3 Get(Transform& t);
//         static void Set(Transform& t, Vector3 v);
//     };
// Values travel as up to four floats in the record, so a tween holds no allocation of its own.
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine::detail {

/// Packing of a tweenable value type into floats.
template <class V>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kCount = 1;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};
/// Ints tween as floats and are written rounded to the nearest int, halves to even.
template <>
struct TweenValue<int> {
    static constexpr int kCount = 1;
    static void Pack(int v, float* out) { out[0] = float(v); }
    static int Unpack(const float* in) { return int(std::nearbyint(in[0])); }
};
template <>
struct TweenValue<Vector2> {
    static constexpr int kCount = 2;
    static void Pack(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr int kCount = 3;
    static void Pack(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int kCount = 4;
    static void Pack(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct TweenValue<Quaternion> {
    static constexpr int kCount = 4;
    static void Pack(Quaternion v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
    }
    static Quaternion Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

/// Start value + change, the relative offset and the distance shared by the plain value plugins.
template <int N>
inline void FinishStartup(TweenRecord& r) {
    for (int i = 0; i < N; ++i) {
        if (r.relative) r.to[i] += r.from[i];
        r.change[i] = r.to[i] - r.from[i];
    }
}
template <int N>
inline void Interpolate(const TweenRecord& r, float eased, float* out) {
    for (int i = 0; i < N; ++i)
        out[i] = r.from[i] + r.change[i] * eased;
}
template <int N>
inline float ChangeLength(const TweenRecord& r) {
    float sum = 0;
    for (int i = 0; i < N; ++i)
        sum += r.change[i] * r.change[i];
    return std::sqrt(sum);
}

/// A value of target type T read and written through `Access`.
template <class T, class Access>
struct AccessorPlugin {
    using V = std::decay_t<decltype(Access::Get(std::declval<T&>()))>;
    static constexpr int N = TweenValue<V>::kCount;
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        TweenValue<V>::Pack(Access::Get(Target(r)), r.from);
        FinishStartup<N>(r);
    }
    static void Apply(TweenRecord& r, float eased) {
        float v[4];
        Interpolate<N>(r, eased, v);
        Access::Set(Target(r), TweenValue<V>::Unpack(v));
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<N>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// A value read and written through the record's getter and setter (DOTween::To).
template <class V>
struct GetterSetterPlugin {
    static constexpr int N = TweenValue<V>::kCount;
    static void Startup(TweenRecord& r) {
        r.extras->getter(r.from);
        FinishStartup<N>(r);
    }
    static void Apply(TweenRecord& r, float eased) {
        float v[4];
        Interpolate<N>(r, eased, v);
        r.extras->setter(v);
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<N>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// The alpha of a colour read and written through the record's getter and setter (DOTween::ToAlpha).
struct GetterSetterAlphaPlugin {
    static void Startup(TweenRecord& r) {
        float c[4];
        r.extras->getter(c);
        r.from[0] = c[3];
        FinishStartup<1>(r);
    }
    static void Apply(TweenRecord& r, float eased) {
        float c[4];
        r.extras->getter(c);
        c[3] = r.from[0] + r.change[0] * eased;
        r.extras->setter(c);
    }
    static float Distance(const TweenRecord& r) { return std::fabs(r.change[0]); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// Wraps an angle difference into [-180, 180], so each axis turns the short way.
inline float ShortAngle(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

/// A rotation (quaternion accessor) tweened in Euler angles: RotateMode Fast or FastBeyond360 in `mode`.
template <class T, class Access>
struct EulerRotatePlugin {
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        TweenValue<Vector3>::Pack(Access::Get(Target(r)).EulerAngles(), r.from);
        FinishStartup<3>(r);
        if (RotateMode(r.mode) == RotateMode::Fast && !r.relative)
            for (int i = 0; i < 3; ++i)
                r.change[i] = ShortAngle(r.change[i]);
    }
    static void Apply(TweenRecord& r, float eased) {
        float v[4];
        Interpolate<3>(r, eased, v);
        Access::Set(Target(r), Quaternion::Euler(v[0], v[1], v[2]));
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<3>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// Euler angles added to the start rotation: about the space's axes (WorldAxisAdd) or the object's own
/// (LocalAxisAdd, `mode`). The record's `to` holds the angles to add.
template <class T, class Access>
struct AxisAddRotatePlugin {
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        TweenValue<Quaternion>::Pack(Access::Get(Target(r)), r.from);
        for (int i = 0; i < 3; ++i)
            r.change[i] = r.to[i];
    }
    static void Apply(TweenRecord& r, float eased) {
        Quaternion start = TweenValue<Quaternion>::Unpack(r.from);
        Quaternion add = Quaternion::Euler(r.change[0] * eased, r.change[1] * eased, r.change[2] * eased);
        Access::Set(Target(r), RotateMode(r.mode) == RotateMode::LocalAxisAdd ? start * add : add * start);
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<3>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// A rotation tweened by spherical interpolation to an end quaternion (the shortest way).
template <class T, class Access>
struct QuaternionRotatePlugin {
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        Quaternion from = Access::Get(Target(r));
        TweenValue<Quaternion>::Pack(from, r.from);
        if (r.relative) TweenValue<Quaternion>::Pack(from * TweenValue<Quaternion>::Unpack(r.to), r.to);
    }
    static void Apply(TweenRecord& r, float eased) {
        Access::Set(Target(r), Quaternion::SlerpUnclamped(TweenValue<Quaternion>::Unpack(r.from),
                                                          TweenValue<Quaternion>::Unpack(r.to), eased));
    }
    static float Distance(const TweenRecord& r) {
        return Quaternion::Angle(TweenValue<Quaternion>::Unpack(r.from), TweenValue<Quaternion>::Unpack(r.to));
    }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// How far along its punch vector a punch is at progress `u` (0..1): out to the punch, then back and forth with
/// shrinking swings (the back swings scaled by `elasticity`), and at rest at the end. `vibrato` × duration swings.
float PunchFactor(float u, float vibrato, float duration, float elasticity);

/// A punch of a Vector3 value: start + punch × PunchFactor. `option` holds vibrato and elasticity.
template <class T, class Access>
struct PunchPlugin {
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        TweenValue<Vector3>::Pack(Access::Get(Target(r)), r.from);
        for (int i = 0; i < 3; ++i)
            r.change[i] = r.to[i];
    }
    static void Apply(TweenRecord& r, float eased) {
        float k = PunchFactor(eased, r.option[0], r.duration, r.option[1]);
        Access::Set(Target(r),
                    Vector3(r.from[0] + r.change[0] * k, r.from[1] + r.change[1] * k, r.from[2] + r.change[2] * k));
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<3>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// A punch of a rotation: the start rotation turned about the object's own axes by punch angles × PunchFactor.
template <class T, class Access>
struct PunchRotationPlugin {
    static T& Target(const TweenRecord& r) { return *static_cast<T*>(r.writeTarget); }
    static void Startup(TweenRecord& r) {
        TweenValue<Quaternion>::Pack(Access::Get(Target(r)), r.from);
        for (int i = 0; i < 3; ++i)
            r.change[i] = r.to[i];
    }
    static void Apply(TweenRecord& r, float eased) {
        float k = PunchFactor(eased, r.option[0], r.duration, r.option[1]);
        Quaternion start = TweenValue<Quaternion>::Unpack(r.from);
        Access::Set(Target(r), start * Quaternion::Euler(r.change[0] * k, r.change[1] * k, r.change[2] * k));
    }
    static float Distance(const TweenRecord& r) { return ChangeLength<3>(r); }
    static constexpr TweenPlugin kPlugin{&Startup, &Apply, &Distance};
};

/// One axis (0 = x, 1 = y, 2 = z) of a vector accessor.
template <class Base, int Axis>
struct AxisAccess {
    template <class T>
    static float Get(T& t) {
        auto v = Base::Get(t);
        if constexpr (Axis == 0)
            return v.x;
        else if constexpr (Axis == 1)
            return v.y;
        else
            return v.z;
    }
    template <class T>
    static void Set(T& t, float value) {
        auto v = Base::Get(t);
        if constexpr (Axis == 0)
            v.x = value;
        else if constexpr (Axis == 1)
            v.y = value;
        else
            v.z = value;
        Base::Set(t, v);
    }
};

/// Starts a tween of `plugin` on `target` with end value `end` packed into the record.
template <class V>
Tween StartTween(const TweenPlugin& plugin, Object* target, const V& end, float duration, uint8_t mode = 0) {
    TweenManager& manager = TweenManager::Get();
    Tween tween = manager.CreateTweener(&plugin, target, duration);
    if (TweenRecord* r = manager.Lookup(tween.GetHandle())) {
        TweenValue<V>::Pack(end, r->to);
        r->mode = mode;
    }
    return tween;
}

/// What a shortcut returns for a null target: a dead handle, with a warning naming the shortcut.
inline Tween RefuseNullTarget(const char* name) {
    Debug::LogWarning(std::string(name) + ": the target is null; no tween was started.");
    return {};
}

/// Starts a tween of the value `Access` reads and writes on `target`; a dead handle (and a warning) for null.
template <class Access, class T, class V>
Tween StartAccessorTween(T* target, const V& end, float duration, const char* name) {
    if (!target) return RefuseNullTarget(name);
    using Value = typename AccessorPlugin<T, Access>::V;
    return StartTween<Value>(AccessorPlugin<T, Access>::kPlugin, target, Value(end), duration);
}

}  // namespace engine::detail
