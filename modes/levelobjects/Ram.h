#pragma once
// A battering ram on a rail: a runner it hits while moving at `minRamSpeed` or more is thrown along the ram's
// approach (its speed toward the runner × `forceMultiplier`, plus `upwardForce` up) and, when the ram also drives
// into the contact that fast, pushed once more out along the contact normal; every push adds a random spin. After
// any contact with a runner, pushed or not, the ram ignores runners for the rest of that physics step, so a
// runner's several colliders are one hit. The ram moves as a kinematic body (a tween or MovePosition), whose
// velocity it reads.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "player/bike/BikeController.h"

namespace game {

class Ram : public engine::Component {
    ENGINE_COMPONENT(Ram)

public:
    ///@name Set on the template
    /// Slowest speed (m/s) toward the runner that pushes it.
    float minRamSpeed = 4;
    /// Push per m/s of ram speed (N·s per m/s).
    float forceMultiplier = 20;
    /// Lift added to each push (N·s).
    float upwardForce = 60;
    /// Largest torque impulse (N·m·s) of the spin about each axis.
    float torqueForce = 10;

    /// Pushes `targetBike` with direction × speed × forceMultiplier plus the lift, spins it and logs the force.
    void ApplyRamForce(BikeController* targetBike, const engine::Vector3& direction, float speed);

    /// False from a contact with a runner until the end of that physics step.
    bool CanCollide() const { return _canCollide; }

    ///@name Lifecycle and contacts
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Spin(BikeController* runner) const;
    engine::Routine Cooldown();

    engine::Ref<engine::Rigidbody> _rb;
    bool _canCollide = true;
};

}  // namespace game
