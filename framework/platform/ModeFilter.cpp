/*
 * Registers the component without fields, since it has none to fill.
 */
#include "framework/platform/ModeFilter.h"

namespace game {

FW_REGISTER_COMPONENT(ModeFilter)

}  // namespace game
