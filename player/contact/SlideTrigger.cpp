/*
 * Registers a marker without fields that SlideInteractor looks for on touched objects.
 */
#include "player/contact/SlideTrigger.h"

namespace game {

FW_REGISTER_COMPONENT(SlideTrigger)

}  // namespace game
