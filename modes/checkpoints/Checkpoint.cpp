#include "modes/checkpoints/Checkpoint.h"

namespace game {

FW_REGISTER_COMPONENT(Checkpoint)

}  // namespace game
