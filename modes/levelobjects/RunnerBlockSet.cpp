/*
 * Keeps a short list of blocked roots, each with an end time. Ended and destroyed ones are removed
 * whenever the list is used with a root, so no timer or update is needed.
 */
#include "modes/levelobjects/RunnerBlockSet.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

// Const so that IsBlocked can clean up; the list is mutable for this.
void RunnerBlockSet::DropEnded() const {
    const double now = engine::Time::time();
    std::erase_if(entries_, [now](const Entry& e) { return e.until <= now || !e.root; });
}

void RunnerBlockSet::Block(const engine::Transform* root, float seconds) {
    if (!root) return;
    DropEnded();
    const engine::Ref<engine::Transform> key(root);
    const double until = engine::Time::time() + seconds;
    for (Entry& e : entries_)
        if (e.root == key) {
            // The latest call wins, even if it ends sooner than the running block.
            e.until = until;
            return;
        }
    entries_.push_back({key, until});
}

bool RunnerBlockSet::IsBlocked(const engine::Transform* root) const {
    if (!root) return false;
    DropEnded();
    const engine::Ref<engine::Transform> key(root);
    return std::any_of(entries_.begin(), entries_.end(), [&key](const Entry& e) { return e.root == key; });
}

}  // namespace game
