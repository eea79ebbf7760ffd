/*
 * Passes each building step to the TweenManager as the sequence's handle plus a position. The
 * position doubles as a mode: -1 means the current end, NaN the start of the last item, and zero
 * or more a time in seconds. Without a manager the step does nothing, and the handle is returned
 * either way so calls chain.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Find()) m->AddToSequence(handle_, tween.GetHandle(), -1.0f);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Find())
        m->AddToSequence(handle_, tween.GetHandle(), std::numeric_limits<float>::quiet_NaN());
    return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& tween) const {
    // The clamp keeps a negative time from being read as the append mark: Insert(-1, tween) goes
    // to 0. fmax also turns NaN into 0, so it cannot pass for a join.
    if (TweenManager* m = TweenManager::Find())
        m->AddToSequence(handle_, tween.GetHandle(), std::fmax(0.0f, atPosition));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenManager* m = TweenManager::Find()) m->AppendInterval(handle_, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (TweenManager* m = TweenManager::Find()) m->AddCallback(handle_, -1.0f, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const {
    // Clamped for the same reason as in Insert.
    if (TweenManager* m = TweenManager::Find())
        m->AddCallback(handle_, std::fmax(0.0f, atPosition), std::move(callback));
    return *this;
}

}  // namespace engine
