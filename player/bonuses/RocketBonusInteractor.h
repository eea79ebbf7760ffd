#pragma once
// Shows the rocket on the bike while the rocket bonus is on. A bonus shown marks the run's result as not counting. On
// its first frame it shows the rocket when the bonus is already on (a new scene's bike). The result validity is
// the scene's: a bike made from a template looks it up in the scene when none is set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;
class ResultValidity;

class RocketBonusInteractor : public engine::Component {
    ENGINE_COMPONENT(RocketBonusInteractor)

public:
    /// Shows (marking the result invalid) or hides the rocket.
    void SwitchBonusEffect(bool active);

    void Start() override;

private:
    engine::Ref<ResultValidity> _resultValidity;
    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::GameObject> _rocket;
};

}  // namespace game
