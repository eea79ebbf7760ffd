/*
 * Stores keyframes ordered by time and interpolates between them. Every edit keeps that order,
 * because evaluation and insertion find their place by binary search. Evaluate first wraps a time
 * outside the keys, then picks the two keys around it and hands them to the Hermite formula.
 * Smooth tangents are computed from neighbouring keys at the moment of the call and stored, so
 * later edits to those neighbours don't update them.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Compares time alone, so keys of equal time count as equivalent. Sorting and both kinds of binary
// search must use this same order.
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Brings a time outside [begin, end] back inside as the wrap mode says.
float WrapTime(WrapMode mode, float time, float begin, float end) {
    float length = end - begin;
    if (length > 0.0f) {
        // Both modes work on the offset from the first key. With keys from 1 to 3, Loop takes 6.5
        // to Repeat(5.5, 2) + 1 = 2.5, and PingPong takes 3.5 to PingPong(2.5, 2) + 1 = 2.5 on the
        // way back.
        if (mode == WrapMode::Loop) return Mathf::Repeat(time - begin, length) + begin;
        if (mode == WrapMode::PingPong) return Mathf::PingPong(time - begin, length) + begin;
    }
    // The other modes clamp, and so do Loop and PingPong when all keys share one time, as there is
    // no length to repeat over.
    return time < begin ? begin : end;
}

// Cubic Hermite between lhs and rhs; tangents are slopes, so they are scaled by the segment's length.
float EvaluateSegment(const Keyframe& lhs, const Keyframe& rhs, float time) {
    // An infinite tangent on either side of the segment holds the left value up to the right key.
    if (!std::isfinite(lhs.outTangent) || !std::isfinite(rhs.inTangent)) return lhs.value;
    float dx = rhs.time - lhs.time;
    float t = 0.0f;
    float m0 = 0.0f;
    float m1 = 0.0f;
    // A zero-length segment leaves t and the tangents at 0, which yields the left value instead of
    // a division by zero.
    if (dx != 0.0f) {
        t = (time - lhs.time) / dx;
        m0 = lhs.outTangent * dx;
        m1 = rhs.inTangent * dx;
    }
    float t2 = t * t;
    float t3 = t2 * t;
    // The weights a and d blend the two values and sum to 1; b and c add the tangents and vanish
    // at both ends, so the curve passes exactly through its keys. At t = 0.5 they are a = d = 0.5,
    // b = 0.125 and c = -0.125.
    float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float b = t3 - 2.0f * t2 + t;
    float c = t3 - t2;
    float d = -2.0f * t3 + 3.0f * t2;
    return a * lhs.value + b * m0 + c * m1 + d * rhs.value;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    float begin = keys_.front().time;
    float end = keys_.back().time;
    if (time < begin) {
        time = WrapTime(preWrapMode, time, begin, end);
    } else if (time > end) {
        time = WrapTime(postWrapMode, time, begin, end);
    }
    // The segment's left key is the last key at or before time.
    auto right =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    if (right == keys_.begin()) return keys_.front().value;  // only for a NaN time
    // A time equal to the last key's, including one clamped there, has no key to its right.
    if (right == keys_.end()) return keys_.back().value;
    return EvaluateSegment(*(right - 1), *right, time);
}

// Unlike AddKey, this keeps keys that share a time; the stable sort leaves them in the order
// given.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key not earlier than the new one is both the insertion point and the only place
    // where an equal time has to be looked for.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    if (index >= 0) {
        // The key has to be inserted before its slope can be taken, since the slope is read from
        // the neighbours it now has. The neighbours' own tangents stay as they were.
        float slope = SmoothSlope(index, 0.0f);
        keys_[index].inTangent = slope;
        keys_[index].outTangent = slope;
    }
    return index;
}

// The index is checked and the final time settled while the old key is still in place; only then
// is it erased and reinserted. The returned index counts positions after the move, so it can
// differ from the one passed in.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    Keyframe moved = key;
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys_[i].time == key.time) {
            moved.time = keys_[index].time;
            break;
        }
    }
    keys_.erase(keys_.begin() + index);
    auto at = std::upper_bound(keys_.begin(), keys_.end(), moved, EarlierKey);
    auto inserted = keys_.insert(at, moved);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + CheckIndex(index));
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index);
    float slope = SmoothSlope(index, weight);
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
}

// Only the tangents facing the segment carry the slope. The outer two are 0 and don't affect
// evaluation, which reads a left key's outTangent and a right key's inTangent.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

// Returns the index it has checked, so callers can use it inside an expression and the throw comes
// before any key is touched.
int AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve key index out of range");
    return index;
}

float AnimationCurve::SmoothSlope(int index, float weight) const {
    int count = length();
    if (count < 2) return 0.0f;
    auto slope = [this](int from, int to) {
        float dx = keys_[to].time - keys_[from].time;
        // Neighbours with the same time, which SetKeys allows, count as slope 0 rather than
        // dividing by zero.
        return dx != 0.0f ? (keys_[to].value - keys_[from].value) / dx : 0.0f;
    };
    if (index == 0) return slope(0, 1);
    if (index == count - 1) return slope(count - 2, count - 1);
    return (1.0f + weight) * 0.5f * slope(index - 1, index) + (1.0f - weight) * 0.5f * slope(index, index + 1);
}

}  // namespace engine
