/*
 * Registers the component with the engine; its state and accessors are inline.
 */
#include "framework/input/MobileInput.h"

namespace game {

FW_REGISTER_COMPONENT(MobileInput)

}  // namespace game
