/*
 * Registers a component that has no fields to fill.
 */
#include "framework/startup/GameReady.h"

namespace game {

FW_REGISTER_COMPONENT(GameReady)

}  // namespace game
