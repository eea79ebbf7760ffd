/*
 * Switches the coil object and reports an active bonus to the result validity, either when called
 * or from Start if the bonus is already on.
 */
#include "player/bonuses/SpringBonusInteractor.h"

#include "framework/startup/ServiceLocator.h"
#include "modes/race/ResultValidity.h"
#include "player/bike/BikeController.h"
#include "player/bonuses/BonusService.h"

namespace game {

FW_REGISTER_COMPONENT(SpringBonusInteractor, FW_FIELD(_resultValidity), FW_FIELD(_bikeController), FW_FIELD(_coil))

void SpringBonusInteractor::Start() {
    if (!_resultValidity) _resultValidity = engine::GameObject::FindObjectOfType<ResultValidity>();
    // Without a bonus service the coil stays as the scene set it. The validity lookup comes first
    // because SwitchBonusEffect uses it.
    if (!ServiceLocator::HasService<BonusService>()) return;
    const Bonus* bonus = ServiceLocator::GetService<BonusService>().GetBonus(BonusTag::Spring);
    if (bonus && bonus->Active()) SwitchBonusEffect(true);
}

void SpringBonusInteractor::SwitchBonusEffect(bool active) {
    if (active && _resultValidity) _resultValidity->DontIncludeResult();
    if (engine::GameObject* coil = _coil.Get()) coil->SetActive(active);
}

}  // namespace game
