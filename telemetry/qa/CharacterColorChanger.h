#pragma once
// A rider colour cycler for testers: each press of F paints the current rider model with the next colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

class CharacterColorChanger : public engine::Component {
    ENGINE_COMPONENT(CharacterColorChanger)

public:
    void Update() override;

private:
    engine::Ref<SkinChangeController> _skinChangeController;
    engine::Ref<engine::Material> _material;
    std::vector<engine::Color> _colors;
    int _currentColorIndex = 0;
};

}  // namespace game
