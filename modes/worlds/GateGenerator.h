#pragma once
// Lays the gates out on the first frame: one per world that is not the current one, in world order, under this
// object and spaced along its local X axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/worlds/WorldGate.h"
#include "modes/worlds/WorldSelector.h"

namespace game {

class GateGenerator : public engine::Component {
    ENGINE_COMPONENT(GateGenerator)

public:
    void Start() override;
    const std::vector<engine::Ref<WorldGate>>& Gates() const { return _gates; }

private:
    float _xOffset = 5;
    engine::Ref<WorldGate> _gatePrefab;
    engine::Ref<WorldSelector> _worldSelector;
    std::vector<engine::Ref<WorldGate>> _gates;
};

}  // namespace game
