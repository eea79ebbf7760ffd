#pragma once
// A timeline of tweens, intervals and callbacks, played as one tween.
//
// Append puts an item at the current end of the sequence, Join at the start of the last appended or inserted item,
// Insert at a given time; AppendInterval adds waiting time. Nested tweens read their start values when the sequence
// first reaches them, so "scale up, then scale back" starts the second step from where the first ended. A Restart
// loop puts every nested tween back to its start value and plays again. Build a sequence before it first updates.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A handle to a sequence. Default-constructed it refers to nothing; converts to a Tween handle.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    /// A handle to the sequence `handle` names (made by the tween manager).
    explicit Sequence(TweenHandle handle) : TweenControls(handle) {}

    ///@name Building (ignored once the sequence has started, and for tweens already started or nested)
    /// Adds `tween` at the end of the sequence.
    Sequence Append(const Tween& tween) const;
    /// Adds `tween` at the start time of the last appended or inserted item, to play alongside it.
    Sequence Join(const Tween& tween) const;
    /// Adds `tween` at `atPosition` seconds.
    Sequence Insert(float atPosition, const Tween& tween) const;
    /// Adds `seconds` of waiting at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds a callback at the end.
    Sequence AppendCallback(std::function<void()> callback) const;
    /// Adds a callback at `atPosition` seconds.
    Sequence InsertCallback(float atPosition, std::function<void()> callback) const;

    /// The same sequence as a Tween handle (to nest it in another sequence).
    operator Tween() const { return Tween(handle_); }
};

extern template class TweenControls<Sequence>;

}  // namespace engine
