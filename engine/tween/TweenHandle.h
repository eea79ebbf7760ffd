#pragma once
// The name of one tween in the manager's pool, as Tween and Sequence handles carry it and the manager takes it.
#include <cstdint>

#include "engine/tween/TweenRecord.h"

namespace engine {

/// A pool slot and that slot's generation when the tween was made. The generation goes up when the tween is killed,
/// so a handle kept after its tween ended never reaches the slot's next tween. Default-made it names nothing.
struct TweenHandle {
    uint32_t slot = detail::kNoSlot;
    uint32_t generation = 0;

    /// Same slot and generation: the same tween.
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace engine
