/*
 * Passes the tag it is given to the bonus service, together with the fixed duration from the
 * header.
 */
#include "telemetry/qa/DebugBonuses.h"

#include "framework/startup/ServiceLocator.h"
#include "player/bonuses/BonusService.h"

namespace game {

FW_REGISTER_COMPONENT(DebugBonuses, FW_METHOD(AddBonus))

void DebugBonuses::AddBonus(BonusTag bonusTag) {
    ServiceLocator::GetService<BonusService>().AddBonus(bonusTag, Seconds);
}

}  // namespace game
