#include "player/bonuses/BonusInteractorsHolder.h"

namespace game {

FW_REGISTER_COMPONENT(BonusInteractorsHolder)

}  // namespace game
