/*
 * Registers the component and its Invite method, whose body is empty.
 */
#include "framework/platform/Social.h"

namespace game {

FW_REGISTER_COMPONENT(Social, FW_METHOD(Invite))

}  // namespace game
