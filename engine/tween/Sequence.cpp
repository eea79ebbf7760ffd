#include "engine/tween/Sequence.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Find())
        m->AddToSequence(slot_, generation_, tween.GetSlot(), tween.GetGeneration(), -1.0f);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Find())
        m->AddToSequence(slot_, generation_, tween.GetSlot(), tween.GetGeneration(),
                         std::numeric_limits<float>::quiet_NaN());
    return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& tween) const {
    if (TweenManager* m = TweenManager::Find())
        m->AddToSequence(slot_, generation_, tween.GetSlot(), tween.GetGeneration(), std::fmax(0.0f, atPosition));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenManager* m = TweenManager::Find()) m->AppendInterval(slot_, generation_, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (TweenManager* m = TweenManager::Find()) m->AddCallback(slot_, generation_, -1.0f, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const {
    if (TweenManager* m = TweenManager::Find())
        m->AddCallback(slot_, generation_, std::fmax(0.0f, atPosition), std::move(callback));
    return *this;
}

}  // namespace engine
