#pragma once
// Placed on a scene's main UI canvas: announces that canvas to GameCanvasService when the component is created.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class GameCanvasRegister : public engine::Component {
    ENGINE_COMPONENT(GameCanvasRegister)
public:
    /// Registers its own object as the game canvas (logged when the service is missing).
    void Awake() override;
};

}  // namespace game
