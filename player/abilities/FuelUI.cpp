/*
 * Copies the jet's normalized fuel to the slider every frame, leaving the bar as it is while
 * either reference is empty.
 */
#include "player/abilities/FuelUI.h"

#include "engine/ui/Slider.h"
#include "player/abilities/BikeFlight.h"

namespace game {

FW_REGISTER_COMPONENT(FuelUI, FW_FIELD(_bikeFlight), FW_FIELD(_fuelBar))

void FuelUI::Update() {
    const BikeFlight* flight = _bikeFlight.Get();
    engine::Slider* bar = _fuelBar.Get();
    if (flight && bar) bar->SetValue(flight->FuelNormalized());
}

}  // namespace game
