/*
 * Registers the bare type name, with no fields or methods.
 */
#include "framework/uianim/PickupBikeAnimation.h"

namespace game {

FW_REGISTER_COMPONENT(PickupBikeAnimation)

}  // namespace game
