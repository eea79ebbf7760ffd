#pragma once
// A receiver of the tick scheduler (TickManager); compared by identity, never owned by it.
namespace game {

class ITickable {
public:
    virtual ~ITickable() = default;
    /// Called with the frame time (per-frame list) or the time accumulated since the last call (interval list).
    virtual void Tick(float deltaTime) = 0;
};

}  // namespace game
