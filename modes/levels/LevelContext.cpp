/*
 * Registers the level root's checkpoint, waypoint and spawn references as named fields.
 */
#include "modes/levels/LevelContext.h"

namespace game {

FW_REGISTER_COMPONENT(LevelContext, FW_FIELD(_checkpoints), FW_FIELD(_waypoints), FW_FIELD(_firstWaypoints),
                      FW_FIELD(_playerSpawnPoint))

}  // namespace game
