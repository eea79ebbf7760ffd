/*
 * Gives a mode its text through the engine's enum names.
 */
#include "modes/switching/GameModeType.h"

namespace game {

std::string ToString(GameModeType mode) {
    return engine::EnumName(mode);
}

}  // namespace game
