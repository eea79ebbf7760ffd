#pragma once
// Runner roots that an obstacle has just acted on and must leave alone for a short time (a launch pad's 0.25 s, a
// pusher's 0.2 s), so one passage with several colliders or contacts does not act twice. Each block ends on the
// scaled clock; the obstacle being switched off meanwhile cannot leave a runner blocked for good.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class RunnerBlockSet {
public:
    /// Blocks `root` for `seconds` of scaled time from now (a block already running is renewed).
    void Block(const engine::Transform* root, float seconds);
    /// True while `root` is blocked.
    bool IsBlocked(const engine::Transform* root) const;

private:
    struct Entry {
        engine::Ref<engine::Transform> root;
        double until = 0;  // scaled time the block ends
    };
    void DropEnded() const;

    mutable std::vector<Entry> entries_;
};

}  // namespace game
