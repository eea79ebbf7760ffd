/*
 * Registers Points, so the starting budget of 10 can be overridden.
 */
#include "framework/platform/PostLevelPoints.h"

namespace game {

FW_REGISTER_COMPONENT(PostLevelPoints, FW_FIELD(Points))

}  // namespace game
