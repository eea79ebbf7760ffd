#pragma once
// Where a scene wires its on-screen controls: the joystick's value-changed event to SetInputVector, the jump and
// flip buttons' held state to SetJump and SetFlip. Each call writes MobileInput directly.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"

namespace game {

class MobileInputComponent : public engine::Component {
    ENGINE_COMPONENT(MobileInputComponent)
public:
    /// The joystick's direction (each axis -1..1, zero when released).
    void SetInputVector(engine::Vector2 vector);
    /// The jump control pressed (true) or released (false).
    void SetJump(bool jump);
    /// The flip control pressed (true) or released (false).
    void SetFlip(bool flip);
};

}  // namespace game
