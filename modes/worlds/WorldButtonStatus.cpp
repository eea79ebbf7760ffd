/*
 * Maps a status to its name through a switch, and answers "Locked" for a value outside the enum.
 */
#include "modes/worlds/WorldButtonStatus.h"

namespace game {

std::string_view ToString(WorldButtonStatus status) {
    switch (status) {
        case WorldButtonStatus::Current:
            return "Current";
        case WorldButtonStatus::Teleport:
            return "Teleport";
        case WorldButtonStatus::Locked:
            return "Locked";
    }
    return "Locked";
}

}  // namespace game
