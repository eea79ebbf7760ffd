#pragma once
// The jet's fuel gauge in the bike model's fuel canvas: a slider that shows the share of the tank left.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Slider;
}

namespace game {

class BikeFlight;

class FuelUI : public engine::Component {
    ENGINE_COMPONENT(FuelUI)

protected:
    void Update() override;

private:
    engine::Ref<BikeFlight> _bikeFlight;
    engine::Ref<engine::Slider> _fuelBar;
};

}  // namespace game
