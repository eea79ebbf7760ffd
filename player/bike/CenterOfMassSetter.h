#pragma once
// Marks where the bike's centre of mass sits: on its first frame the body's centre of mass moves to this object's
// position relative to its parent. Sits on a direct child of the bike's body; placed low, it keeps the bike on its
// wheels.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CenterOfMassSetter : public engine::Component {
    ENGINE_COMPONENT(CenterOfMassSetter)

public:
    /// Moves the body's centre of mass here.
    void Start() override;

private:
    engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace game
