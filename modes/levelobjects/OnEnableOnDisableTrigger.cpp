/*
 * Registers the component with its two events as named fields.
 */
#include "modes/levelobjects/OnEnableOnDisableTrigger.h"

namespace game {

FW_REGISTER_COMPONENT(OnEnableOnDisableTrigger, FW_FIELD(onEnable), FW_FIELD(onDisable))

}  // namespace game
