#pragma once
// Float curve of Hermite keys, evaluated exactly like the original engine's AnimationCurve (non-weighted keys).
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

namespace engine {

/// A curve through keys sorted by time. Between two keys the value is the cubic Hermite spline of their values
/// and slopes; outside the keys preWrapMode and postWrapMode decide. Copying a curve copies its keys.
class AnimationCurve {
public:
    /// Behaviour before the first key.
    WrapMode preWrapMode = WrapMode::ClampForever;
    /// Behaviour after the last key.
    WrapMode postWrapMode = WrapMode::ClampForever;

    /// A curve without keys (evaluates to 0).
    AnimationCurve() = default;
    /// A curve of the given keys, sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    /// A curve of the given keys, sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    ///@name Evaluation
    /// Value at time: 0 with no keys, the key's value with one, else the Hermite segment around the (wrapped) time.
    float Evaluate(float time) const;

    ///@name Keys
    /// The keys, sorted by time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces all keys (sorted by time).
    void SetKeys(std::vector<Keyframe> keys);
    /// Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    /// Key by index; throws std::out_of_range for a bad index.
    const Keyframe& operator[](int index) const { return keys_.at(CheckIndex(index)); }
    /// Inserts key in time order and returns its index, or -1 when a key already has exactly that time.
    int AddKey(const Keyframe& key);
    /// Adds a key with smooth tangents (the mean of the slopes to its neighbours; to its one neighbour at an
    /// end). Returns its index, or -1 when a key already has exactly that time.
    int AddKey(float time, float value);
    /// Replaces the key at index by key and returns its new index after re-sorting. When another key already
    /// has key.time, the moved key keeps the old key's time. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at index; throws std::out_of_range for a bad index.
    void RemoveKey(int index);
    /// Removes every key.
    void ClearKeys() { keys_.clear(); }
    /// Sets both tangents of the key at index to a blend of the slopes to its neighbours: weight 0 takes their
    /// mean, 1 the left slope, -1 the right one; an end key takes the slope to its neighbour.
    /// Throws std::out_of_range for a bad index.
    void SmoothTangents(int index, float weight);

    ///@name Ready-made curves
    /// A straight line between the two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-curve with flat tangents at both ends (one key when the times are equal).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at value between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    int CheckIndex(int index) const;
    float SmoothSlope(int index, float weight) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
