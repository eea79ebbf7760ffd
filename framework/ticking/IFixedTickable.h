#pragma once
// A receiver of the tick scheduler (TickManager); compared by identity, never owned by it.
namespace game {

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    /// Called every physics step with the step time.
    virtual void FixedTick(float fixedDeltaTime) = 0;
};

}  // namespace game
