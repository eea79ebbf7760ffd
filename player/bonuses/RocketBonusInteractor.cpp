/*
 * Switches the rocket object on and off, through the same method for a running bonus and for a
 * bike that starts with the bonus on. Start fetches the result validity first, so that this first
 * switch can already mark the result.
 */
#include "player/bonuses/RocketBonusInteractor.h"

#include "framework/startup/ServiceLocator.h"
#include "modes/race/ResultValidity.h"
#include "player/bike/BikeController.h"
#include "player/bonuses/BonusService.h"

namespace game {

FW_REGISTER_COMPONENT(RocketBonusInteractor, FW_FIELD(_resultValidity), FW_FIELD(_bikeController), FW_FIELD(_rocket))

void RocketBonusInteractor::Start() {
    if (!_resultValidity) _resultValidity = engine::GameObject::FindObjectOfType<ResultValidity>();
    if (!ServiceLocator::HasService<BonusService>()) return;
    const Bonus* bonus = ServiceLocator::GetService<BonusService>().GetBonus(BonusTag::Rocket);
    if (bonus && bonus->Active()) SwitchBonusEffect(true);
}

void RocketBonusInteractor::SwitchBonusEffect(bool active) {
    // Hiding the rocket leaves an earlier mark standing.
    if (active && _resultValidity) _resultValidity->DontIncludeResult();
    if (engine::GameObject* rocket = _rocket.Get()) rocket->SetActive(active);
}

}  // namespace game
