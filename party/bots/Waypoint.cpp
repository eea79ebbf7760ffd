#include "party/bots/Waypoint.h"

namespace game {

FW_REGISTER_COMPONENT(Waypoint)

}  // namespace game
