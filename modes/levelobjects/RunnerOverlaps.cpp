/*
 * Keeps a short list with one entry per runner and the number of its colliders inside. Enter,
 * Exit, Remove and CountOf all start from the same linear search, which answers with the list's
 * size for a runner that is not counted, so that value must be tested before it is used as an
 * index.
 */
#include "modes/levelobjects/RunnerOverlaps.h"

namespace game {

size_t RunnerOverlaps::Find(const BikeController* runner) const {
    const engine::Ref<BikeController> key(runner);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!key.IsUnset() && entries_[i].runner == key) return i;
    return entries_.size();
}

bool RunnerOverlaps::Enter(const BikeController* runner) {
    if (!runner) return false;
    const size_t at = Find(runner);
    if (at != entries_.size()) {
        ++entries_[at].count;
        return false;
    }
    entries_.push_back({engine::Ref<BikeController>(runner), 1});
    return true;
}

bool RunnerOverlaps::Exit(const BikeController* runner) {
    const size_t at = Find(runner);
    if (at == entries_.size()) return false;
    // With three colliders in, the first two exits leave 2 and 1 and return false; the third
    // reaches 0 and the entry goes.
    if (--entries_[at].count > 0) return false;
    RemoveAt(at);
    return true;
}

bool RunnerOverlaps::Remove(const BikeController* runner) {
    const size_t at = Find(runner);
    if (at == entries_.size()) return false;
    RemoveAt(at);
    return true;
}

int RunnerOverlaps::CountOf(const BikeController* runner) const {
    const size_t at = Find(runner);
    return at == entries_.size() ? 0 : entries_[at].count;
}

}  // namespace game
