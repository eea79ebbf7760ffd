#pragma once
// Retires a falling body once it has dropped below a height: its object is deactivated, which hands a pooled
// body back to its RigidbodyPool. Checked every frame.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class FallOffDisabler : public engine::Component {
    ENGINE_COMPONENT(FallOffDisabler)
public:
    void Update() override;

private:
    float disableYCoordinate = 7;  ///< world height below which the object is switched off
};

}  // namespace game
