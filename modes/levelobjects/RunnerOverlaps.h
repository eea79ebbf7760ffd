#pragma once
// How many colliders of each runner are inside a volume. A runner has several colliders, so a volume that reports
// enter and exit once per runner counts them: the first one in is the runner's entry, the last one out its exit.
// Runners are held by weak reference, so one destroyed while inside reads as gone (null) instead of dangling.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "player/bike/BikeController.h"

namespace game {

class RunnerOverlaps {
public:
    struct Entry {
        engine::Ref<BikeController> runner;  ///< null once the runner is destroyed
        int count = 0;                       ///< its colliders inside
    };

    /// Counts one more collider of `runner`; true when it is the runner's first.
    bool Enter(const BikeController* runner);
    /// Counts one collider of `runner` less; true when it was the last, and the runner is then forgotten. False for
    /// a runner not counted.
    bool Exit(const BikeController* runner);
    /// Forgets `runner`; true when it was counted.
    bool Remove(const BikeController* runner);
    /// Forgets the entry at `index`.
    void RemoveAt(size_t index) { entries_.erase(entries_.begin() + std::ptrdiff_t(index)); }

    /// True when `runner` has a collider counted.
    bool Contains(const BikeController* runner) const { return Find(runner) != entries_.size(); }
    /// The colliders of `runner` counted (0 when it is not).
    int CountOf(const BikeController* runner) const;
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    size_t Find(const BikeController* runner) const;

    std::vector<Entry> entries_;  // a handful at most: a linear walk beats a map
};

}  // namespace game
