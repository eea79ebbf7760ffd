#pragma once
// Shows the coil under the bike while the spring bonus is on. A bonus shown marks the run's result as not counting. On
// its first frame it shows the coil when the bonus is already on (a new scene's bike). The result validity is
// the scene's: a bike made from a template looks it up in the scene when none is set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;
class ResultValidity;

class SpringBonusInteractor : public engine::Component {
    ENGINE_COMPONENT(SpringBonusInteractor)

public:
    /// Shows (marking the result invalid) or hides the coil.
    void SwitchBonusEffect(bool active);

    void Start() override;

private:
    engine::Ref<ResultValidity> _resultValidity;
    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::GameObject> _coil;
};

}  // namespace game
