/*
 * Hands out the three bonus interactors set in the component's registered fields. The getters read
 * the references on each call and keep no copy, so a caller should check every result for null.
 */
#include "player/bonuses/BonusInteractorsHolder.h"

#include "player/bonuses/GhostBonusInteractor.h"
#include "player/bonuses/RocketBonusInteractor.h"
#include "player/bonuses/SpringBonusInteractor.h"

namespace game {

FW_REGISTER_COMPONENT(BonusInteractorsHolder, FW_FIELD(_springBonus), FW_FIELD(_ghostBonus), FW_FIELD(_rocketBonus))

SpringBonusInteractor* BonusInteractorsHolder::SpringBonusInteractor() const {
    return _springBonus.Get();
}

GhostBonusInteractor* BonusInteractorsHolder::GhostBonusInteractor() const {
    return _ghostBonus.Get();
}

RocketBonusInteractor* BonusInteractorsHolder::RocketBonusInteractor() const {
    return _rocketBonus.Get();
}

}  // namespace game
