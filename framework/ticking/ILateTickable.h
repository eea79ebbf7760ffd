#pragma once
// A receiver of the tick scheduler (TickManager); compared by identity, never owned by it.
namespace game {

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    /// Called after every frame's updates with the frame time.
    virtual void LateTick(float deltaTime) = 0;
};

}  // namespace game
