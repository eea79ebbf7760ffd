/*
 * Registers ShowOurGames as a callable method, though its body is empty.
 */
#include "framework/platform/OurGames.h"

namespace game {

FW_REGISTER_COMPONENT(OurGames, FW_METHOD(ShowOurGames))

}  // namespace game
