#include "player/bonuses/BonusesInteractor.h"

namespace game {

BonusesInteractor::BonusesInteractor(BonusService& bonusService) : _bonusService(bonusService) {}

}  // namespace game
