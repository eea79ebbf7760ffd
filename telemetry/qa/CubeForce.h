#pragma once
// A physics test cube: pushed forward every physics step, hopping while Space is held; logs its speed.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CubeForce : public engine::Component {
    ENGINE_COMPONENT(CubeForce)

public:
    void Start() override;
    void FixedUpdate() override;

private:
    float _force = 30.0f;
    engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace game
