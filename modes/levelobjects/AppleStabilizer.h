#pragma once
// Pins a physics body to the place it had on its first frame: every physics step the body is moved (a kinematic
// move) back to that world position, whatever bumped it or however its parents moved since.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class AppleStabilizer : public engine::Component {
    ENGINE_COMPONENT(AppleStabilizer)
public:
    void Start() override;
    void FixedUpdate() override;

private:
    // World, not local: the apple hangs under a tree that may stand anywhere in the scene.
    engine::Vector3 _initPos;
    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
